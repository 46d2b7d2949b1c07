// VellmarkUIButton: gives a button of the interface its click sound.
//
// At creation it listens to its button's clicks (the one it is given, else the Button on its
// own object; without one it does nothing) and stops listening when destroyed. A click plays
// "UI_ButtonClick" unless playSoundOnClick is off; the sound manager leaves it silent when the
// player has switched sounds off.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

struct UiContentAccess;

class VellmarkUIButton : public engine::Behaviour {
public:
    static constexpr const char* kClickSound = "UI_ButtonClick";

    void Awake() override;
    void OnDestroy() override;

    void ButtonOnClick();

    bool playSoundOnClick = true;

private:
    friend struct ::UiContentAccess;  // content files may name the button

    engine::Ref<engine::Button> button;
};
