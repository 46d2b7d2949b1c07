// The engine's global random generator, seedable so tests are repeatable.
//
// Range(int, int) excludes its maximum and Range(float, float) includes it, as game
// developers expect from mainstream engines.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();
};

}  // namespace engine
