// Curve: a keyframed ease over normalised time, evaluated the way animation curves are.
//
// Between two keys the value follows a cubic Hermite segment built from the keys'
// values, the left key's out-tangent and the right key's in-tangent (slopes in value
// per unit of time). Before the first key and after the last the end values hold.
// An infinite tangent makes the segment a step that holds the left value.
#pragma once

#include <vector>

namespace engine::tween {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    // A straight line from (0, 0) to (1, 1), the usual starting point of a custom ease.
    static Curve Linear();

    // Keys are kept sorted by time; a key at an existing time replaces it.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    float Evaluate(float time) const;  // 0 for an empty curve

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine::tween
