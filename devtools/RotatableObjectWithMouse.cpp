/*
 * Each drag call turns the object by the pointer's movement, so an axis value of 0.5 at speed 10
 * gives 5 degrees.
 */
#include "devtools/RotatableObjectWithMouse.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {

void RotateInWorld(engine::Transform& t, glm::vec3 axis, float degrees) {
    // Multiplying on the left turns about the world axis; on the right it would be the object's
    // own.
    t.SetRotation(glm::angleAxis(glm::radians(degrees), axis) * t.rotation());
}

}  // namespace

void RotatableObjectWithMouse::OnMouseDrag() {
    if (!isRotatable) return;
    const engine::Input& input = gameObject()->runtime().input();
    engine::Transform& self = *transform();
    if (!rotateOnlyAxisY) RotateInWorld(self, {0, -1, 0}, input.GetAxis("Mouse X") * rotateSpeed);
    if (!rotateOnlyAxisX) RotateInWorld(self, {1, 0, 0}, input.GetAxis("Mouse Y") * rotateSpeed);
}
