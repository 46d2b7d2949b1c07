/*
 * Binds the camera's settings to the field names that content loading uses. The strings stand
 * apart from the members: renaming a member leaves content names as they were, and a new setting
 * needs its own line here.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/content/TypeBuilder.h"

namespace engine {

ENGINE_COMPONENT(Camera, "Camera") {
    type.Field("orthographic", &Camera::orthographic);
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("depth", &Camera::depth);
    type.Field("backgroundColor", &Camera::backgroundColor);
}

void RegisterCameraContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(Camera);
}

}  // namespace engine
