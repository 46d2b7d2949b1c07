// Selectable: the base of UI controls that take the pointer (Button, Slider, InputField).
//
// The UI system sends a control the pointer's press, drags while held, release, and a click
// when the release lands on the same control it was pressed on. A press also selects the
// control (the keyboard goes to the selected one) and deselects the previous. A control that is
// not interactable (its own flag or an enclosing CanvasGroup's) ignores all of it.
//
// Its target graphic (by default the Graphic on its own object) is tinted by its state.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Input;

class Selectable : public Behaviour {
public:
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own flag and every enclosing CanvasGroup allow it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    // Pointer positions are screen pixels, origin bottom left.
    void PointerDown(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void PointerClick();
    void Drag(glm::vec2 position);
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Every frame while selected.
    virtual void OnSelectedUpdate(const Input& /*input*/) {}

    // Puts the state's colour on the target graphic; the UI system calls it before drawing.
    void ApplyTint();

    void Awake() override;

protected:
    virtual void OnPointerDown(glm::vec2 /*position*/) {}
    virtual void OnPointerUp(glm::vec2 /*position*/) {}
    virtual void OnPointerClick() {}
    virtual void OnDrag(glm::vec2 /*position*/) {}

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
