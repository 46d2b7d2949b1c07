/*
 * Rotation is written only to the pivot; the object turns with it by being its child between
 * OnMouseDown and OnMouseUp. Awake settles the camera and the parent used while held, which the
 * mouse handlers then rely on.
 */
#include "devtools/WheelStyleRotatableObjectWithMouse.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

float WheelStyleRotatableObjectWithMouse::AngleFor(glm::vec2 pointer, glm::vec2 pivot,
                                                   float rotateSpeed) {
    const float degrees = std::atan2(pointer.y - pivot.y, pointer.x - pivot.x) * 57.29578f;
    // For a pivot at (100, 100) and rotateSpeed 1, a pointer at (100, 200) gives 90 - 90 = 0, and
    // one at (200, 100) gives 0 - 90 = -90.
    return degrees * rotateSpeed - 90.0f;
}

void WheelStyleRotatableObjectWithMouse::Awake() {
    if (!gameCam.Get()) {
        engine::Log::Warning(kNoCamera);
        gameCam = engine::Ref<engine::Camera>(engine::Camera::main(gameObject()->runtime()));
    }
    // A copy taken once: assigning pivotParent later changes what TurnPivot turns, but not the
    // parent a press attaches to.
    initialParent = pivotParent;
}

void WheelStyleRotatableObjectWithMouse::Start() {
    transform()->SetParent(systemParent.Get(), true);
}

void WheelStyleRotatableObjectWithMouse::OnMouseDown() {
    TurnPivot();
    transform()->SetParent(initialParent.Get(), true);
}

void WheelStyleRotatableObjectWithMouse::OnMouseUp() {
    transform()->SetParent(systemParent.Get(), true);
}

void WheelStyleRotatableObjectWithMouse::TurnPivot() {
    engine::Transform* pivot = pivotParent.Get();
    const engine::Camera* camera = gameCam.Get();
    if (!pivot || !camera) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(pivot->position());
    const glm::vec2 pointer = gameObject()->runtime().input().MousePosition();
    const float angle = AngleFor(pointer, {screen.x, screen.y}, rotateSpeed);
    // The rotation is set outright from the current pointer, not added to the last one, so drag
    // frames accumulate no drift.
    pivot->SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
}
