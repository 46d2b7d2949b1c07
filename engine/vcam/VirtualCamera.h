// VirtualCamera: a camera set-up the brain can show — a priority, a lens, and optionally a
// target to follow and one to aim at.
//
// Following: the camera's own transform moves to the follow target's position plus
// `followOffset` (world axes). `followDamping` is, per world axis, the time in seconds to
// close 99% of the gap on that axis (0 follows at once). Aiming: the transform turns so its forward
// axis points at the aim target's position plus `aimOffset` (world axes), with world up kept up.
// Without targets the transform is left where content or other components (a framing, a tween) put
// it.
//
// The state the brain shows is the transform's pose, the lens, and the shake of a
// BasicMultiChannelPerlin on the same object. A camera is a candidate for the brain while it
// is enabled and active in the hierarchy (see CameraBrain.h for the choice).
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/vcam/CameraState.h"

namespace engine {
class Transform;
}

namespace engine::vcam {

class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    LensSettings lens;
    Ref<Transform> followTarget;
    glm::vec3 followOffset{0.0f};
    glm::vec3 followDamping{0.0f};  // seconds, per axis
    Ref<Transform> aimTarget;
    glm::vec3 aimOffset{0.0f};

    // Moves toward the targets and advances the noise by `deltaTime` (scaled seconds); a
    // second call in the same frame, or a delta of 0, only brings the state up to date.
    void UpdateState(float deltaTime);
    // The state as of the last update, noise included.
    const CameraState& State() const { return state_; }
    // Grows each time the camera becomes a candidate: the later activation wins a tie.
    uint64_t activationOrder() const { return activationOrder_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow(float deltaTime);
    void Aim();

    CameraState state_;
    uint64_t activationOrder_ = 0;
    uint64_t advancedInFrame_ = UINT64_MAX;
    bool followed_ = false;  // a first follow snaps, whatever the damping
};

}  // namespace engine::vcam
