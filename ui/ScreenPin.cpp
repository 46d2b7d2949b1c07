/*
 * Projects the target onto the screen each LateUpdate, moves the element there, and lets the
 * success of that placement switch the graphic on or off.
 */
#include "ui/ScreenPin.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

engine::Graphic* ScreenPin::Shown() const {
    if (engine::Graphic* set = graphic.Get()) return set;
    return GetComponent<engine::Graphic>();
}

void ScreenPin::LateUpdate() {
    const bool visible = Place();
    engine::Graphic* shown = Shown();
    // Only a change is written. The object itself must stay active, or no later LateUpdate could
    // show the graphic again.
    if (shown && shown->enabled() != visible) shown->SetEnabled(visible);
}

bool ScreenPin::Place() {
    const engine::Transform* aim = target.Get();
    const engine::Camera* camera = engine::Camera::main(gameObject()->runtime());
    if (!aim || !camera || !aim->gameObject()->activeInHierarchy()) return false;
    const glm::vec3 screen = camera->WorldToScreenPoint(aim->position());
    if (screen.z <= 0.0f) return false;  // behind the camera
    engine::Transform* self = transform();
    const engine::Transform* parent = self->parent();
    const glm::vec3 shift(offset, 0.0f);
    // The parent's scale turns canvas units into pixels: at scale 2, an offset of 10 moves the
    // element 20 pixels.
    const glm::vec3 pixels = parent ? parent->TransformVector(shift) : shift;
    self->SetPosition(glm::vec3(screen.x, screen.y, 0.0f) + pixels);
    return true;
}
