// CamTransitionTrigger: starts a camera transition when anything enters its trigger volume
// (a trigger collider on the same object). The handler's camera mode picks which of its two
// settings applies: the tween ease in Standard mode, the blend style in Virtual mode.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/vcam/BlendDefinition.h"

namespace VellmarkPackages::CameraTransition {

class CamTransitionTrigger : public engine::Behaviour {
public:
    std::string camID;
    float transitionTime = 1.0f;  // seconds
    engine::tween::Ease transitionEase = engine::tween::Ease::InOutSine;
    engine::vcam::BlendStyle virtualTransitionEase = engine::vcam::BlendStyle::EaseInOut;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace VellmarkPackages::CameraTransition
