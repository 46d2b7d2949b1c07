// SmoothRotationTracker: copies a target's local rotation onto its object every frame, exactly.
// trackRotSpeed is kept for content that sets it; the copy does not ease.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class SmoothRotationTracker : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float trackRotSpeed = 0.0f;

    void Update() override;
};
