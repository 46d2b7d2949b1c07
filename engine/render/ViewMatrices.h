// What the renderer draws a frame from: the view and projection matrices (the scene's Camera
// component hands over its own), with helpers to build them.
#pragma once

#include <glm/glm.hpp>

namespace engine::render {

struct ViewMatrices {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};

    // fovY in degrees, aspect = width / height.
    static ViewMatrices Perspective(const glm::vec3& eye, const glm::vec3& target, float fovY,
                                    float aspect, float nearPlane = 0.1f, float farPlane = 100.0f,
                                    const glm::vec3& up = {0, 1, 0});
    // `height` is the visible height in world units; the width follows from `aspect`.
    static ViewMatrices Orthographic(const glm::vec3& eye, const glm::vec3& target, float height,
                                     float aspect, float nearPlane = 0.1f, float farPlane = 100.0f,
                                     const glm::vec3& up = {0, 1, 0});

    glm::vec3 Position() const;
    glm::mat4 ViewProjection() const { return projection * view; }
    // Screen pixel (origin top-left) to a world-space ray, for picking.
    void ScreenRay(glm::vec2 pixel, glm::vec2 viewport, glm::vec3* origin,
                   glm::vec3* direction) const;
};

}  // namespace engine::render
