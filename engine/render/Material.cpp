#include "engine/render/Material.h"

namespace engine::render {

Material Material::Wood(const glm::vec4& color, const glm::vec4& grainColor) {
    Material m;
    m.kind = MaterialKind::Wood;
    m.color = color;
    m.wood.grainColor = grainColor;
    return m;
}

Material Material::Metal(const glm::vec4& color, float roughness) {
    Material m;
    m.kind = MaterialKind::Metal;
    m.color = color;
    m.metal.roughness = roughness;
    return m;
}

Material Material::Unlit(const glm::vec4& color) {
    Material m;
    m.kind = MaterialKind::Unlit;
    m.color = color;
    m.castsShadow = false;
    return m;
}

Material Material::Transparent(const glm::vec4& color) {
    Material m;
    m.kind = MaterialKind::Transparent;
    m.color = color;
    m.castsShadow = false;
    return m;
}

Material Material::With(const PropertyBlock& block) const {
    if (block.Empty()) return *this;
    Material m = *this;
    m.color = block.GetVector(kPropertyColor, m.color);
    m.wood.grainColor = block.GetVector(kPropertyGrainColor, m.wood.grainColor);
    m.wood.grainScale = block.GetFloat(kPropertyGrainScale, m.wood.grainScale);
    m.wood.ringFrequency = block.GetFloat(kPropertyRingFrequency, m.wood.ringFrequency);
    m.wood.grainStrength = block.GetFloat(kPropertyGrainStrength, m.wood.grainStrength);
    m.wood.seed = block.GetFloat(kPropertySeed, m.wood.seed);
    m.metal.metallic = block.GetFloat(kPropertyMetallic, m.metal.metallic);
    m.metal.roughness = block.GetFloat(kPropertyRoughness, m.metal.roughness);
    return m;
}

}  // namespace engine::render
