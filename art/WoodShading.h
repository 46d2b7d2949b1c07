// The painted wood of planks and board, as the shading kind "Wood".
//
// The grain is computed in the shader from object-space position, so planks need no texture
// and every plank shows its own grain. Parameters: grainColor (the darker tone of rings and
// fibres), grainScale (larger = finer grain), ringFrequency (rings per unit of distance from
// the pith), grainStrength (0 = flat paint, 1 = full grain contrast) and seed (shifts the
// pattern; each plank adds its own share, so planks sharing a material still differ).
//
// Cost per fragment, on top of the frame's shadow filter (GlShaders.h): no texture fetches;
// two single-octave value noises, 16 lattice hashes in all (the ring warp's two channels and
// the blotches share one lattice walk, the fibres take the other); about 250 scalar ALU
// operations with the lighting, where four separate noises took about 450.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Shading.h"

namespace art {

const engine::render::Shading& WoodShading();

// Paint of `color` with grain of `grainColor`, the other parameters at their defaults.
engine::render::Material WoodMaterial(const glm::vec4& color, const glm::vec4& grainColor);

}  // namespace art
