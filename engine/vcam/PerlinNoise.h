// One-dimensional Perlin (gradient) noise: smooth, repeatable, and the same on every machine,
// because the gradients come from an integer hash rather than a random generator.
#pragma once

#include <cstdint>

namespace engine::vcam {

// Noise at `x` in about -1..1, 0 at whole numbers; `seed` picks an unrelated curve.
float PerlinNoise(float x, uint32_t seed);

}  // namespace engine::vcam
