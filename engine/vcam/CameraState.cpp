/*
 * Blends two camera states field by field.
 */
#include "engine/vcam/CameraState.h"

#include <glm/common.hpp>

namespace engine::vcam {

CameraState Lerp(const CameraState& from, const CameraState& to, float weight) {
    CameraState out;
    out.position = glm::mix(from.position, to.position, weight);
    // q and -q are the same rotation; flipping one when the dot product is negative keeps the arc
    // to 180 degrees or less.
    glm::quat end = glm::dot(from.rotation, to.rotation) < 0.0f ? -to.rotation : to.rotation;
    out.rotation = glm::normalize(glm::slerp(from.rotation, end, weight));
    out.lens.fieldOfView = glm::mix(from.lens.fieldOfView, to.lens.fieldOfView, weight);
    out.lens.orthographicSize =
        glm::mix(from.lens.orthographicSize, to.lens.orthographicSize, weight);
    out.lens.nearClipPlane = glm::mix(from.lens.nearClipPlane, to.lens.nearClipPlane, weight);
    out.lens.farClipPlane = glm::mix(from.lens.farClipPlane, to.lens.farClipPlane, weight);
    // A flag has no halfway value, so the projection changes at once, even at weight 0.
    out.lens.orthographic = to.lens.orthographic;
    return out;
}

}  // namespace engine::vcam
