/*
 * Works out the canvas's scale, size and transform from the input's screen size on each call;
 * nothing is cached, so a resize reaches the transform at the next PlaceTransform. Enabling and
 * disabling add and remove the canvas in UiSystem, if the runtime has one.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace engine {

glm::vec2 Canvas::ScreenSize() const {
    const Input& input = gameObject()->runtime().input();
    return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    float scale = scaler && scaler->enabled() ? scaler->ScaleFactorFor(ScreenSize()) : 1.0f;
    // size() divides by this, so zero, negative and NaN scales become 1.
    return scale > 0.0f ? scale : 1.0f;
}

glm::vec2 Canvas::size() const {
    return ScreenSize() / scaleFactor();
}

void Canvas::PlaceTransform() {
    glm::vec2 screen = ScreenSize();
    float scale = scaleFactor();
    Transform* t = transform();
    glm::vec3 position(screen * 0.5f, 0.0f);
    glm::vec3 scale3(scale, scale, 1.0f);
    // Writes only on a change. A 1080x1920 screen at scale 2 gives position (540, 960, 0).
    if (t->localPosition() != position) t->SetLocalPosition(position);
    if (t->localScale() != scale3) t->SetLocalScale(scale3);
}

void Canvas::OnEnable() {
    if (auto* ui = gameObject()->runtime().GetSystem<UiSystem>()) ui->Add(this);
}

void Canvas::OnDisable() {
    if (auto* ui = gameObject()->runtime().GetSystem<UiSystem>()) ui->Remove(this);
}

}  // namespace engine
