#include "engine/vcam/PerlinNoise.h"

#include <cmath>

namespace engine::vcam {
namespace {

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// A gradient in -1..1 for the lattice point `i`.
float Gradient(int64_t i, uint32_t seed) {
    uint32_t h = Hash(static_cast<uint32_t>(i) ^ Hash(seed + 0x9e3779b9u));
    return static_cast<float>(h) / 2147483648.0f - 1.0f;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float PerlinNoise(float x, uint32_t seed) {
    float cell = std::floor(x);
    float f = x - cell;
    auto i = static_cast<int64_t>(cell);
    float a = Gradient(i, seed) * f;
    float b = Gradient(i + 1, seed) * (f - 1.0f);
    // A single gradient pair reaches at most 0.5; scale to about -1..1.
    return 2.0f * (a + (b - a) * Fade(f));
}

}  // namespace engine::vcam
