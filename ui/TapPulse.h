// TapPulse: a pointing hand's tap, repeated: the element shrinks to pressedScale about its
// pivot and back, one press every 2 * pressSeconds, for as long as it is enabled.
//
// Scaling about the pivot keeps that point still, so a hand pivoted on its fingertip presses
// without its tip ever moving onto what it points at. It runs on game time, so fixed frame
// steps play it the same every run. Disabling it stops the tap at the rest pose.
#pragma once

#include "engine/core/Behaviour.h"

class TapPulse : public engine::Behaviour {
public:
    float pressedScale = 0.88f;
    float pressSeconds = 0.35f;

    void OnEnable() override;
    void OnDisable() override;
};
