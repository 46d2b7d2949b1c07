/*
 * Builds materials from a shading kind and reads or changes their parameters by name. The kind
 * owns the layout: it turns a name into an index, and the index into a place in the values.
 * Property blocks are applied to a copy, so a shared material stays unchanged between draws.
 */
#include "engine/render/Material.h"

#include "engine/render/StandardShadings.h"

namespace engine::render {

Material::Material() : Material(MetalShading()) {}

// Only the kind's address is kept, so it must outlive the material. Values and the shadow flag
// start from that kind's defaults and can then vary per material.
Material::Material(const Shading& kind, const glm::vec4& baseColor)
    : shading(&kind),
      color(baseColor),
      values(kind.defaults()),
      castsShadow(kind.options().castsShadow) {}

Material Material::Metal(const glm::vec4& color, float roughness) {
    Material m(MetalShading(), color);
    m.Set("roughness", roughness);
    return m;
}

Material Material::Unlit(const glm::vec4& color) {
    return Material(UnlitShading(), color);
}

Material Material::Transparent(const glm::vec4& color) {
    return Material(TransparentShading(), color);
}

bool Material::Set(std::string_view param, const glm::vec4& value) {
    int index = shading->Find(param);
    if (index < 0) return false;
    shading->Write(values, index, value);
    return true;
}

glm::vec4 Material::GetVector(std::string_view param) const {
    return shading->Read(values, shading->Find(param));
}

Material Material::With(const PropertyBlock& block) const {
    if (block.Empty()) return *this;
    Material m = *this;
    // The base colour is a field rather than a kind parameter, so it is overridden separately;
    // without an entry it keeps its present value.
    m.color = block.GetVector(kPropertyColor, m.color);
    for (int i = 0; i < static_cast<int>(shading->params().size()); ++i) {
        const std::string& property = shading->PropertyOf(i);
        if (block.Has(property)) shading->Write(m.values, i, block.GetVector(property));
    }
    return m;
}

}  // namespace engine::render
