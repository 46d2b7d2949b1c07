/*
 * Builds view and projection pairs with GLM, and inverts them to find the camera's position or
 * turn a pixel into a world ray.
 */
#include "engine/render/ViewMatrices.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

ViewMatrices ViewMatrices::Perspective(const glm::vec3& eye, const glm::vec3& target, float fovY,
                                       float aspect, float nearPlane, float farPlane,
                                       const glm::vec3& up) {
    return {glm::lookAt(eye, target, up),
            glm::perspective(glm::radians(fovY), aspect, nearPlane, farPlane)};
}

ViewMatrices ViewMatrices::Orthographic(const glm::vec3& eye, const glm::vec3& target, float height,
                                        float aspect, float nearPlane, float farPlane,
                                        const glm::vec3& up) {
    // Half extents: height 10 at aspect 1.6 gives h = 5 and w = 8.
    float h = height * 0.5f, w = h * aspect;
    return {glm::lookAt(eye, target, up), glm::ortho(-w, w, -h, h, nearPlane, farPlane)};
}

glm::vec3 ViewMatrices::Position() const {
    // The view matrix maps the camera to the origin, so the inverse's translation column is its
    // world position.
    return glm::vec3(glm::inverse(view)[3]);
}

void ViewMatrices::ScreenRay(glm::vec2 pixel, glm::vec2 viewport, glm::vec3* origin,
                             glm::vec3* direction) const {
    // Pixel y grows downwards but NDC y upwards, hence the flip: pixel (400, 150) in an 800x600
    // viewport gives (0, 0.5). Both viewport sizes must be non-zero.
    glm::vec2 ndc{pixel.x / viewport.x * 2.0f - 1.0f, 1.0f - pixel.y / viewport.y * 2.0f};
    glm::mat4 inv = glm::inverse(ViewProjection());
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    // A perspective inverse leaves w other than 1, so both points need the divide before they are
    // subtracted.
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    *origin = a;
    *direction = glm::normalize(b - a);
}

}  // namespace engine::render
