/*
 * Gates pointer events on the control's state before passing them to the virtual handlers. A press
 * sets pressed_, which drags and the release depend on, and the tint is updated before the handler
 * runs.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableAt(*gameObject());
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyTint();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::PointerDown(glm::vec2 position) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
    OnPointerDown(position);
}

void Selectable::PointerUp(glm::vec2 position) {
    // Checks the press alone, so a control disabled while held is still released.
    if (!pressed_) return;
    pressed_ = false;
    ApplyTint();
    OnPointerUp(position);
}

void Selectable::PointerClick() {
    if (IsInteractable()) OnPointerClick();
}

void Selectable::Drag(glm::vec2 position) {
    if (pressed_ && IsInteractable()) OnDrag(position);
}

void Selectable::ApplyTint() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    // Disabled wins over pressed.
    if (!IsInteractable())
        graphic->SetTint(disabledColor);
    else
        graphic->SetTint(pressed_ ? pressedColor : normalColor);
}

}  // namespace engine
