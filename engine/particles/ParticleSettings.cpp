/*
 * Turns particle settings into concrete values: the Pick methods draw a random start value, and
 * the Evaluate methods interpolate keys over a particle's age.
 */
#include "engine/particles/ParticleSettings.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/base/Random.h"

namespace engine {

float MinMax::Pick() const {
    return min == max ? min : Random::Range(min, max);
}

glm::vec4 ColorPick::Pick() const {
    if (colors.empty()) return glm::vec4(1.0f);
    if (colors.size() == 1) return colors[0];
    // The size checks above guarantee a second colour here; colours beyond the second are ignored
    // when blending.
    if (blend) return glm::mix(colors[0], colors[1], Random::Value());
    return colors[Random::Range(0, static_cast<int>(colors.size()))];
}

glm::vec4 Gradient::Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1.0f);
    // Times outside the keys hold the end colours. Between keys at 0.8 and 1.0, t = 0.9 gives (0.9
    // - 0.8) / 0.2 = 0.5, an even mix.
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            return span > 0 ? glm::mix(a.color, b.color, (t - a.time) / span) : b.color;
        }
    }
    return keys.back().color;
}

float SizeCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

}  // namespace engine
