// Button: calls its onClick listeners when pressed and released on it.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // As a click would, if interactable.
    void Press();

protected:
    void OnPointerClick() override { onClick.Invoke(); }
};

}  // namespace engine
