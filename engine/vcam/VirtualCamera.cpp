/*
 * Moves a camera toward its follow target, turns it to its aim target, then copies the pose and
 * lens into a state and lays the noise over that. Enabling registers the camera and refreshes the
 * state at once; disabling withdraws it.
 */
#include "engine/vcam/VirtualCamera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/vcam/BasicMultiChannelPerlin.h"
#include "engine/vcam/VirtualCameraRegistry.h"

namespace engine::vcam {
namespace {

// -ln(0.01): after `damping` seconds only 1% of the gap is left.
constexpr float kDampingRate = 4.60517f;

}  // namespace

void VirtualCamera::OnEnable() {
    activationOrder_ = VirtualCameraRegistry::Of(gameObject()->runtime()).Add(*this);
    UpdateState(0.0f);
}

void VirtualCamera::OnDisable() {
    // GetSystem is used instead of Of so that disabling never creates a registry just to remove
    // from it.
    if (auto* registry = gameObject()->runtime().GetSystem<VirtualCameraRegistry>())
        registry->Remove(*this);
}

void VirtualCamera::UpdateState(float deltaTime) {
    uint64_t frame = gameObject()->runtime().time().frameCount;
    // Only a positive delta marks the frame, so the zero-delta refresh in OnEnable doesn't use up
    // that frame's real step.
    if (frame == advancedInFrame_) deltaTime = 0.0f;
    if (deltaTime > 0.0f) advancedInFrame_ = frame;
    // Follow must precede Aim, which measures its direction from the position just reached.
    Follow(deltaTime);
    Aim();
    state_.position = transform()->position();
    state_.rotation = transform()->rotation();
    state_.lens = lens;
    for (BasicMultiChannelPerlin* noise : gameObject()->GetComponents<BasicMultiChannelPerlin>()) {
        if (deltaTime > 0.0f) noise->Advance(deltaTime);
        noise->Apply(state_);
    }
}

void VirtualCamera::Follow(float deltaTime) {
    Transform* target = followTarget.Get();
    if (!target) return;
    glm::vec3 wanted = target->position() + followOffset;
    glm::vec3 now = transform()->position();
    if (followed_) {
        for (int axis = 0; axis < 3; ++axis) {
            if (followDamping[axis] <= 0.0f) continue;
            // An exponential share makes the result independent of how time is split. With damping
            // 2 and a delta of 0.5 the share is about 0.68, so a gap of 10 shrinks to 3.16, and
            // after four such steps to 0.1.
            float share = 1.0f - std::exp(-kDampingRate * deltaTime / followDamping[axis]);
            wanted[axis] = now[axis] + (wanted[axis] - now[axis]) * share;
        }
    }
    followed_ = true;
    if (wanted != now) transform()->SetPosition(wanted);
}

void VirtualCamera::Aim() {
    Transform* target = aimTarget.Get();
    if (!target) return;
    glm::vec3 direction = target->position() + aimOffset - transform()->position();
    // A target at the camera's own position gives no direction to normalize, so the rotation is
    // kept.
    if (glm::length(direction) < 1e-6f) return;
    direction = glm::normalize(direction);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Within about 0.8 degrees of vertical, world up is nearly parallel to the view and can't fix
    // the roll, so world z takes its place.
    if (std::abs(glm::dot(direction, up)) > 0.9999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    transform()->SetRotation(glm::quatLookAtLH(direction, up));
}

}  // namespace engine::vcam
