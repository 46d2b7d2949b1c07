// Per-draw overrides of a material's named properties, so one shared material can be drawn in
// many colours without copying it. Values are kept as vec4; a float lives in x.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine::render {

class PropertyBlock {
public:
    void SetColor(std::string_view name, const glm::vec4& color) { Set(name, color); }
    void SetVector(std::string_view name, const glm::vec4& value) { Set(name, value); }
    void SetFloat(std::string_view name, float value) { Set(name, glm::vec4(value, 0, 0, 0)); }

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The stored value, or `fallback` when the property was never set.
    glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0)) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const;

    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }
    // Copies every property of `other` over this block's.
    void CopyFrom(const PropertyBlock& other);

private:
    struct Entry {
        std::string name;
        glm::vec4 value;
    };
    void Set(std::string_view name, const glm::vec4& value);
    const Entry* Find(std::string_view name) const;

    std::vector<Entry> entries_;  // a handful at most, so a flat list beats a map
};

}  // namespace engine::render
