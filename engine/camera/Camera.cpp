/*
 * Turns a camera's transform, lens fields and the runtime's screen size into matrices, and uses
 * these to convert between pixels and world points. Everything is computed on each call, so a
 * moved camera or a resized screen counts at once. Both directions of conversion go through
 * ViewProjectionMatrix, which keeps them consistent. Enabling and disabling a camera updates the
 * runtime's CameraRegistry, which main asks for its answer.
 */
#include "engine/camera/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/CameraRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Camera* Camera::main() {
    return main(Runtime::Current());
}

Camera* Camera::main(Runtime& runtime) {
    CameraRegistry* registry = runtime.GetSystem<CameraRegistry>();
    return registry ? registry->Main(runtime) : nullptr;
}

void Camera::OnEnable() {
    CameraRegistry::Of(gameObject()->runtime()).Add(*this);
}

void Camera::OnDisable() {
    // Looked up without Of, which would add a registry just to remove from it.
    if (auto* registry = gameObject()->runtime().GetSystem<CameraRegistry>())
        registry->Remove(*this);
}

glm::vec2 Camera::ScreenSize() const {
    const Input& input = gameObject()->runtime().input();
    return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

float Camera::aspect() const {
    glm::vec2 size = ScreenSize();
    // A zero height gives 1, which avoids a division by zero.
    return size.y > 0 ? size.x / size.y : 1.0f;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), transform()->position()) *
                              glm::mat4_cast(transform()->rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ViewMatrix() const {
    // Camera space looks along +z but the projection expects -z, so z is flipped after the
    // world-to-camera step.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * WorldToCameraMatrix();
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize;
        float w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    glm::vec2 size = ScreenSize();
    // Pixels 0 to size become -1 to 1: x 480 of 1920 gives 0.25 * 2 - 1 = -0.5.
    glm::vec2 ndc = screenPoint / size * 2.0f - 1.0f;
    glm::mat4 inverse = glm::inverse(ViewProjectionMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    return Ray{a, glm::normalize(b - a)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1.0f);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    glm::vec2 screen = (ndc + 1.0f) * 0.5f * ScreenSize();
    // Depth along forward, not the straight-line distance, so ScreenToWorldPoint can take the
    // result back.
    float distance = glm::dot(world - transform()->position(), transform()->forward());
    return {screen, distance};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    Ray ray = ScreenPointToRay(glm::vec2(screen));
    glm::vec3 forward = transform()->forward();
    float along = glm::dot(ray.direction, forward);
    // Walk the ray until it is `screen.z` in front of the camera.
    float startDepth = glm::dot(ray.origin - transform()->position(), forward);
    // At the screen centre with the near plane at 0.3, startDepth is 0.3 and along is 1, so z 10
    // gives t 9.7.
    float t = along != 0.0f ? (screen.z - startDepth) / along : 0.0f;
    return ray.GetPoint(t);
}

}  // namespace engine
