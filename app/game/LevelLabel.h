// LevelLabel: the "Level N" label at the top of the screen, on a canvas of its own.
//
// Built in code: the UI components are not registered with content loading, so there is no
// template for it. The label sits on a dark rounded backdrop so it stays legible where it
// overlaps the board's top edge. It passes taps through to the board.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vellmark {

class LevelLabel {
public:
    // Creates the canvas in the active scene; the scene owns it.
    static LevelLabel Create();

    // "Level " followed by the number in plain digits.
    static std::string TextFor(int levelNumber);
    void Show(int levelNumber);

    engine::Text* text() const { return text_.Get(); }
    engine::Image* backdrop() const { return backdrop_.Get(); }
    engine::GameObject* canvas() const { return canvas_.Get(); }

private:
    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<engine::Image> backdrop_;
    engine::Ref<engine::Text> text_;
};

}  // namespace vellmark
