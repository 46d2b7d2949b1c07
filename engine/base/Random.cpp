/*
 * Draws all random values from one process-wide Mersenne Twister, seeded from the system until
 * InitState reseeds it, so every call advances the sequence the others see.
 */
#include "engine/base/Random.h"

#include <glm/geometric.hpp>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 bits fill a float's precision.
    float t = std::generate_canonical<float, 24>(Generator());
    return minInclusive + t * (maxInclusive - minInclusive);
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

glm::vec3 Random::InsideUnitSphere() {
    // Rejection sampling keeps the distribution uniform over the ball.
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // The ball fills about 52% of the cube, so two tries are typical.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float len = glm::length(p);
        // Dividing by a length near zero would spoil the direction, so such points are redrawn.
        if (len > 1e-4f) return p / len;
    }
}

}  // namespace engine
