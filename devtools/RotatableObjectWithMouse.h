// RotatableObjectWithMouse: turns its object by dragging the pointer on it, for showcase
// scenes: horizontal motion about the world's down axis, vertical motion about the world's
// right axis, rotateSpeed degrees per unit of the pointer axes "Mouse X" and "Mouse Y". Either
// turn can be left out; with both left out nothing turns. Needs a collider on the object and
// the runtime's MouseEvents.
#pragma once

#include "engine/collision/MouseEvents.h"
#include "engine/core/Behaviour.h"

class RotatableObjectWithMouse : public engine::Behaviour, public engine::MouseEventReceiver {
public:
    bool isRotatable = true;
    bool rotateOnlyAxisX = false;
    bool rotateOnlyAxisY = false;
    float rotateSpeed = 10.0f;

    void Start() override { isRotatable = true; }
    void OnMouseDrag() override;
};
