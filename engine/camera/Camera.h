// Camera: a view into the scene, with perspective or orthographic projection.
//
// Conventions: a camera looks along its transform's forward axis (+z) with +y up and
// +x to the right of the screen. Screen points are pixels with the origin at the
// bottom left; the screen size comes from the runtime's input module. A screen
// point's z is a distance in world units in front of the camera.
//
// The main camera is the first enabled camera, active in the hierarchy, whose object
// carries the tag "MainCamera" (in the order scenes are searched for objects). Depth orders
// drawing only; it does not choose the main camera. Enabled cameras keep themselves in the
// runtime's CameraRegistry, so main() costs a look at those, not a walk over the scenes.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class Runtime;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
public:
    static Camera* main(Runtime& runtime);
    // The current runtime's, for the program's composition root and tests; a component
    // passes its own runtime.
    static Camera* main();

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // drawing order among cameras
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    glm::vec2 ScreenSize() const;
    float aspect() const;

    // World to the camera's own space (x right, y up, z forward), without scale.
    glm::mat4 WorldToCameraMatrix() const;
    // Projection for a graphics API whose view space looks down -z (OpenGL's), and the
    // view matrix that goes with it.
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;

protected:
    // Final: they keep the registry current.
    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace engine
