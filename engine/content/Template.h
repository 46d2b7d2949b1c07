// Template: a checked tree of objects ready to be instantiated — a template (prefab) file,
// a scene file, or a snapshot of a live object being copied.
//
// Nested template instances are already expanded and their overrides applied, so building
// a copy only walks the nodes. Field values stay as file values and are read by the fields'
// own codecs when a copy is built.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/DecodedValues.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Ref.h"

namespace engine::content {

// Text that every copy of a template shares rather than copies.
using SharedText = std::shared_ptr<const std::string>;

struct FieldValue {
    const FieldInfo* field = nullptr;
    // As written; copies share it unless the references in it had to be renamed.
    std::shared_ptr<const nlohmann::ordered_json> json;
    SharedText file;          // where the value was written, for messages
    SharedText pointer;       // and the place in that file
    bool overridden = false;  // written over the template's own value by an instance

    const nlohmann::ordered_json& value() const { return *json; }
};

struct TemplateComponent {
    const ClassType* type = nullptr;
    bool enabled = true;
    std::vector<FieldValue> values;
    // Shared by the copies of this component with the same overrides; none for a snapshot.
    std::shared_ptr<DecodedValues> decoded;

    FieldValue* FindValue(const std::string& fieldName);
};

struct TemplateNode {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int parent = -1;  // node index; parents come before their children
    std::vector<TemplateComponent> components;
};

enum class TemplateKind { Template, Scene };

class Template final : public Asset {
public:
    TemplateKind kind = TemplateKind::Template;
    std::vector<TemplateNode> nodes;
    std::unordered_map<std::string, int> ids;              // local id -> node
    std::map<std::string, std::shared_ptr<Asset>> assets;  // every asset the values name
    std::vector<Ref<Object>> externals;                    // a copy's references out of its tree

    std::vector<int> Roots() const;
    int Depth() const;         // how deep the objects nest; a root is depth 1
    size_t SlotCount() const;  // components of all nodes, each node's transform included

    // Notes the roots, depth and slot count of the finished nodes, so that building copies
    // does not walk every node for them again. Adding or removing nodes later undoes it; a
    // sealed node's parent and components stay as they are.
    void Seal();

private:
    std::vector<int> roots_;
    size_t slotCount_ = 0;
    int depth_ = 0;
    size_t sealedFor_ = SIZE_MAX;  // the node count the three above were found for
};

}  // namespace engine::content
