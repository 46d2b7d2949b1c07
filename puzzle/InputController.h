// InputController: turns each release of the primary pointer into a tap on the board, judged
// by the frame's PressPick (added to the runtime if it has none), which the mouse-event calls
// read too: OnTouch() goes to the touchable that owns the collider it hits.
//
// Press and release are judged together: the board takes a release only when the press went
// down where no interface element took it and the release is not on one either, so a press
// that began on a panel and slid onto the board taps nothing. A press on the board dragged
// away and released elsewhere on it touches whatever lies under the release point. Only the
// hit collider's own object is searched: a collider in front of a screw, on a masked layer,
// absorbs the tap.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class PressPick;
}

class InputController : public engine::Behaviour {
public:
    static constexpr float kRayDistance = 1000.0f;

    void Awake() override;
    void Update() override;

    int layerMask = 0;  // a layer bit set

    // What a tap at the screen point (origin bottom left) would reach on the board: the
    // object of the collider the Picker finds there, or null (an interface element on top,
    // nothing on the masked layers).
    engine::GameObject* BoardObjectAt(glm::vec2 screenPoint) const;

private:
    void FireRaycast();
    const engine::PressPick* pick_ = nullptr;
    bool warnedNoCamera_ = false;
    bool pressOnBoard_ = false;
};
