// LevelLabel: the "Level N" label at the top of the screen, on a canvas of its own.
//
// It comes from content/templates/LevelLabel.json: a dark rounded backdrop over the strip the
// camera's framing keeps clear above the board; it passes taps through to the board.
#pragma once

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vellmark {

class LevelLabel {
public:
    static constexpr const char* kTemplate = "templates/LevelLabel.json";

    // Instantiates the label's canvas into the active scene (the scene owns it); on bad
    // content the label is missing and `errors` says why.
    static LevelLabel Create(engine::content::AssetDatabase& assets,
                             std::vector<engine::content::Error>& errors);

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
