// CameraState: what a virtual camera asks the real camera to show — a pose and a lens — and
// the blend of two such states.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::vcam {

// The lens a virtual camera wants; the brain copies it to the real camera. The defaults are
// the real camera's own.
struct LensSettings {
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
};

struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    LensSettings lens;
};

// `weight` 0 is `from`, 1 is `to`: positions and lens numbers straight, rotations along the
// shortest arc. The projection kind is the one of the state being blended to.
CameraState Lerp(const CameraState& from, const CameraState& to, float weight);

}  // namespace engine::vcam
