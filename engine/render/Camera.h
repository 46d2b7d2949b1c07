// A camera as plain data: view and projection matrices, with helpers to build them.
#pragma once

#include <glm/glm.hpp>

namespace engine::render {

struct Camera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};

    // fovY in degrees, aspect = width / height.
    static Camera Perspective(const glm::vec3& eye, const glm::vec3& target, float fovY,
                              float aspect, float nearPlane = 0.1f, float farPlane = 100.0f,
                              const glm::vec3& up = {0, 1, 0});
    // `height` is the visible height in world units; the width follows from `aspect`.
    static Camera Orthographic(const glm::vec3& eye, const glm::vec3& target, float height,
                               float aspect, float nearPlane = 0.1f, float farPlane = 100.0f,
                               const glm::vec3& up = {0, 1, 0});

    glm::vec3 Position() const;
    glm::mat4 ViewProjection() const { return projection * view; }
    // Screen pixel (origin top-left) to a world-space ray, for picking.
    void ScreenRay(glm::vec2 pixel, glm::vec2 viewport, glm::vec3* origin,
                   glm::vec3* direction) const;
};

}  // namespace engine::render
