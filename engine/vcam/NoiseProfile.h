// NoiseProfile: the shape of a camera shake — for each of six channels (position along the
// camera's x, y, z in world units; rotation about them in degrees) a sum of Perlin octaves,
// each with a frequency (per second) and an amplitude.
//
// The "6D Shake" profile is made here: a jitter on all six channels, two octaves each, the
// second faster and fainter so the motion is lively without looking like a vibration.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine::vcam {

struct NoiseOctave {
    float frequency = 1.0f;  // per second, before the noise component's frequency gain
    float amplitude = 0.0f;
};

struct NoiseChannel {
    std::vector<NoiseOctave> octaves;

    // The channel at noise time `time`; `seed` keeps channels and cameras apart.
    float Evaluate(float time, uint32_t seed) const;
};

class NoiseProfile {
public:
    std::string name;
    std::array<NoiseChannel, 3> position;
    std::array<NoiseChannel, 3> rotation;

    glm::vec3 PositionAt(float time, uint32_t seed) const;
    glm::vec3 RotationAt(float time, uint32_t seed) const;  // Euler degrees

    static constexpr const char* kSixDShakeName = "6D Shake";
    static std::shared_ptr<const NoiseProfile> SixDShake();
};

}  // namespace engine::vcam
