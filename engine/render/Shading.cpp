/*
 * Assigns each declared parameter a place in the fixed vec4 slots and does all access to packed
 * values through that layout. The constructor runs Lay once; afterwards Read, Write, Spread and
 * GlslAccessors look places up by parameter index, which is the same in params_ and layout_. A
 * parameter that got no place keeps slot -1, and those methods pass over it. Declaration problems
 * are kept as text in error_ rather than thrown.
 */
#include "engine/render/Shading.h"

#include <cctype>

namespace engine::render {
namespace {

std::string Capitalised(std::string_view name) {
    std::string out(name);
    // The cast to unsigned char is required: toupper is undefined for negative char values.
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// Names become GLSL identifiers, so only letters and digits, starting with a letter.
bool UsableName(std::string_view name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

std::string PropertyName(std::string_view param) {
    return "_" + Capitalised(param);
}

Shading::Shading(std::string name, std::string fragment, std::vector<ShadingParam> params,
                 ShadingOptions options)
    : name_(std::move(name)),
      fragment_(std::move(fragment)),
      params_(std::move(params)),
      options_(options) {
    Lay();
}

void Shading::Lay() {
    auto fail = [&](const std::string& why) {
        // Only the first problem is kept; later ones don't overwrite it, and laying out goes on.
        if (error_.empty()) error_ = "shading '" + name_ + "': " + why;
    };
    // Everything starts unplaced, so a parameter that runs out of room is left at slot -1.
    layout_.assign(params_.size(), Place{-1, -1, ""});
    int slot = 0;
    for (std::size_t i = 0; i < params_.size(); ++i) {
        const ShadingParam& p = params_[i];
        layout_[i].property = PropertyName(p.name);
        // Find returns the first match, so a repeated name fails at its second index. "color" is
        // refused because "_Color" already names the base colour.
        if (!UsableName(p.name) || p.name == "color" || Find(p.name) != static_cast<int>(i))
            fail("the parameter name '" + p.name + "' is empty, reserved, taken or not a word");
        if (!p.vector) continue;
        if (slot == kShadingSlots) {
            fail("too many parameters for " + std::to_string(kShadingSlots) + " vec4 slots");
            continue;
        }
        layout_[i].slot = slot++;
    }
    // Floats are placed in a second pass, after the vectors have their whole slots. Declaring
    // float a, vector b, float c puts b in slot 0, a in slot 1 x and c in slot 1 y. One vector
    // leaves room for four floats; a fifth is an error.
    int component = 0;
    for (std::size_t i = 0; i < params_.size(); ++i) {
        if (params_[i].vector) continue;
        if (slot == kShadingSlots) {
            fail("too many parameters for " + std::to_string(kShadingSlots) + " vec4 slots");
            continue;
        }
        layout_[i] = {slot, component, layout_[i].property};
        spreads_ = spreads_ || params_[i].objectSpread != 0.0f;
        if (++component == 4) {
            ++slot;
            component = 0;
        }
    }
    // Defaults go through Write, so this has to come after both passes have settled the places.
    for (std::size_t i = 0; i < params_.size(); ++i)
        Write(defaults_, static_cast<int>(i), params_[i].defaultValue);
}

int Shading::Find(std::string_view name) const {
    for (std::size_t i = 0; i < params_.size(); ++i) {
        if (params_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int Shading::FindProperty(std::string_view property) const {
    for (std::size_t i = 0; i < layout_.size(); ++i) {
        if (layout_[i].property == property) return static_cast<int>(i);
    }
    return -1;
}

glm::vec4 Shading::Read(const ShadingValues& values, int param) const {
    // An index of -1, as Find returns for an unknown name, is accepted here and reads as zero;
    // Write ignores it likewise.
    if (param < 0 || param >= static_cast<int>(layout_.size())) return glm::vec4(0.0f);
    const Place& place = layout_[param];
    if (place.slot < 0) return glm::vec4(0.0f);
    const glm::vec4& v = values[place.slot];
    return place.component < 0 ? v : glm::vec4(v[place.component], 0.0f, 0.0f, 0.0f);
}

void Shading::Write(ShadingValues& values, int param, const glm::vec4& value) const {
    if (param < 0 || param >= static_cast<int>(layout_.size())) return;
    const Place& place = layout_[param];
    if (place.slot < 0) return;
    if (place.component < 0) {
        values[place.slot] = value;
    } else {
        values[place.slot][place.component] = value.x;
    }
}

void Shading::Spread(ShadingValues& values, float objectNumber) const {
    for (std::size_t i = 0; i < params_.size(); ++i) {
        const Place& place = layout_[i];
        if (params_[i].objectSpread == 0.0f || place.slot < 0 || place.component < 0) continue;
        // This adds to what is there, so it should run once on a fresh copy of the values: 0.2
        // with spread 0.5 and object number 0.4 becomes 0.4, and a second call would make it 0.6.
        values[place.slot][place.component] += objectNumber * params_[i].objectSpread;
    }
}

std::string Shading::GlslAccessors() const {
    static const char kComponents[] = "xyzw";
    std::string out;
    for (std::size_t i = 0; i < params_.size(); ++i) {
        const Place& place = layout_[i];
        if (place.slot < 0) continue;
        out += "#define m" + Capitalised(params_[i].name) + " vValues" + std::to_string(place.slot);
        // A vector's macro has no swizzle and stands for the whole slot; a float's names its
        // single component.
        if (place.component >= 0) out += std::string(".") + kComponents[place.component];
        out += "\n";
    }
    return out;
}

}  // namespace engine::render
