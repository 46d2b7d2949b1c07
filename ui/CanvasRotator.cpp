/*
 * Copies the main camera's pitch onto this object each frame, with a flag that limits the
 * missing-camera warning to one per gap.
 */
#include "ui/CanvasRotator.h"

#include <glm/vec3.hpp>

#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

void CanvasRotator::Update() {
    engine::Camera* camera = engine::Camera::main(gameObject()->runtime());
    if (!camera) {
        if (!warnedNoCamera_)
            engine::Log::Warning("CanvasRotator: there is no main camera to take the tilt from");
        warnedNoCamera_ = true;
        return;
    }
    warnedNoCamera_ = false;
    const float pitch = camera->transform()->eulerAngles().x;
    // All three angles are written, so yaw or roll set elsewhere is lost at the next update.
    transform()->SetEulerAngles(glm::vec3(pitch, 0.0f, 0.0f));
}
