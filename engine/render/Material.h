// Surface description of a draw: a kind of shading and its parameters.
//
// Wood grain is computed in the shader from object-space position, so planks need no texture and
// every plank shows its own grain. Named properties (the kProperty* constants) are how property
// blocks and content files address a material's values.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/PropertyBlock.h"

namespace engine::render {

enum class MaterialKind { Wood, Metal, Unlit, Transparent };

struct WoodParams {
    glm::vec4 grainColor{0.55f, 0.36f, 0.2f, 1.0f};  // the darker tone of rings and fibres
    float grainScale = 1.0f;                         // larger = finer grain
    float ringFrequency = 6.0f;                      // rings per unit of distance from the pith
    float grainStrength = 0.35f;                     // 0 = flat paint, 1 = full grain contrast
    float seed = 0.0f;                               // shifts the pattern between planks
};

struct MetalParams {
    float metallic = 1.0f;  // 0 = plastic highlight, 1 = highlight and reflection take the colour
    float roughness = 0.3f;
};

constexpr std::string_view kPropertyColor = "_Color";
constexpr std::string_view kPropertyGrainColor = "_GrainColor";
constexpr std::string_view kPropertyGrainScale = "_GrainScale";
constexpr std::string_view kPropertyRingFrequency = "_RingFrequency";
constexpr std::string_view kPropertyGrainStrength = "_GrainStrength";
constexpr std::string_view kPropertySeed = "_Seed";
constexpr std::string_view kPropertyMetallic = "_Metallic";
constexpr std::string_view kPropertyRoughness = "_Roughness";

struct Material {
    MaterialKind kind = MaterialKind::Wood;
    glm::vec4 color{0.9f, 0.7f, 0.45f, 1.0f};  // base colour; alpha matters for Transparent
    WoodParams wood;
    MetalParams metal;
    bool castsShadow = true;

    static Material Wood(const glm::vec4& color, const glm::vec4& grainColor);
    static Material Metal(const glm::vec4& color, float roughness = 0.3f);
    static Material Unlit(const glm::vec4& color);
    static Material Transparent(const glm::vec4& color);

    // This material with the block's named properties applied; unknown names are ignored.
    Material With(const PropertyBlock& block) const;
};

}  // namespace engine::render
