/*
 * Keeps keyframes sorted with unique times and interpolates between the two that surround a given
 * time. Evaluate relies on both properties, which AddKey maintains, the constructor included; of
 * two keys with equal times the later one added wins.
 */
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

Curve::Curve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys)
        AddKey(k);
}

Curve Curve::Linear() {
    return Curve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

void Curve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        keys_.insert(it, key);
    }
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The early returns put time strictly inside the key range, so right has a key before it and
    // span is above zero.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    // Checked before the polynomial, where an infinite slope would give infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time, so span rescales them to the segment. Linear at 0.25 sums
    // 0.140625 + 0.15625 - 0.046875 = 0.25.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine::tween
