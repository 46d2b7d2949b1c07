// CanvasRotator: keeps a world-space canvas tilted like the main camera.
//
// Each frame its object takes the main camera's pitch (the x of its world Euler angles) and
// no yaw or roll. The camera is looked up afresh every frame, so a camera switch is followed
// at once. With no main camera the object keeps its rotation; the first frame without one
// logs a warning, and the next warning waits until a camera has been seen again.
#pragma once

#include "engine/core/Behaviour.h"

class CanvasRotator : public engine::Behaviour {
public:
    void Update() override;

private:
    bool warnedNoCamera_ = false;
};
