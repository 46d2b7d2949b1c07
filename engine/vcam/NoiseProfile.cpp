/*
 * Builds shake from sums of noise octaves, one channel per axis of position and rotation. The same
 * time and seed give the same result, so a caller controls the shake entirely through those two.
 */
#include "engine/vcam/NoiseProfile.h"

#include "engine/vcam/PerlinNoise.h"

namespace engine::vcam {

float NoiseChannel::Evaluate(float time, uint32_t seed) const {
    float sum = 0.0f;
    uint32_t octaveSeed = seed;
    for (const NoiseOctave& octave : octaves) {
        // Each octave starts at its own place along the curve, so none is at rest at time 0.
        float start = static_cast<float>(octaveSeed % 997u) + 0.37f;
        // For seed 1 the first octave starts at 1.37. A channel without octaves returns 0.
        sum += octave.amplitude * PerlinNoise(start + time * octave.frequency, octaveSeed);
        // Gives the next octave its own seed; unsigned overflow wraps, which is well defined.
        octaveSeed = octaveSeed * 747796405u + 2891336453u;
    }
    return sum;
}

glm::vec3 NoiseProfile::PositionAt(float time, uint32_t seed) const {
    // Six seeds per camera: seed 0 uses 1 to 6 and seed 1 uses 7 to 12, so neighbouring seeds
    // share no channel seed.
    return {position[0].Evaluate(time, seed * 6u + 1u), position[1].Evaluate(time, seed * 6u + 2u),
            position[2].Evaluate(time, seed * 6u + 3u)};
}

glm::vec3 NoiseProfile::RotationAt(float time, uint32_t seed) const {
    return {rotation[0].Evaluate(time, seed * 6u + 4u), rotation[1].Evaluate(time, seed * 6u + 5u),
            rotation[2].Evaluate(time, seed * 6u + 6u)};
}

std::shared_ptr<const NoiseProfile> NoiseProfile::SixDShake() {
    // Built on the first call and shared by all callers, hence const.
    static const std::shared_ptr<const NoiseProfile> profile = [] {
        auto p = std::make_shared<NoiseProfile>();
        p->name = kSixDShakeName;
        p->position = {NoiseChannel{{{3.1f, 0.12f}, {7.3f, 0.05f}}},
                       NoiseChannel{{{2.7f, 0.12f}, {6.9f, 0.05f}}},
                       NoiseChannel{{{2.3f, 0.08f}, {5.9f, 0.03f}}}};
        p->rotation = {NoiseChannel{{{2.9f, 0.6f}, {8.1f, 0.25f}}},
                       NoiseChannel{{{3.3f, 0.6f}, {7.7f, 0.25f}}},
                       NoiseChannel{{{2.1f, 0.4f}, {6.3f, 0.15f}}}};
        return std::shared_ptr<const NoiseProfile>(std::move(p));
    }();
    return profile;
}

}  // namespace engine::vcam
