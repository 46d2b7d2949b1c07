// InputController: turns each release of the primary pointer into one ray from the main
// camera, and calls OnTouch() on the touchable that owns the nearest collider hit.
//
// Only the hit collider's own object is searched: a collider in front of a screw, on a
// masked layer, absorbs the tap. Taps are not filtered by game or interface state.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

class InputController : public engine::Behaviour {
public:
    static constexpr float kRayDistance = 1000.0f;

    void Update() override;

    int layerMask = 0;  // a layer bit set

private:
    void FireRaycast();
    bool warnedNoCamera_ = false;
};
