/*
 * Builds a small level badge from UI objects: a canvas, a rounded backdrop at the top centre and a
 * text stretched over it. Create sets up the look but no wording, so Show has to be called before
 * a level number appears. The label keeps handles to the parts, and Show goes through the text
 * handle each time.
 */
#include "app/game/LevelLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vellmark {
namespace {

// Canvas units of the 1080x1920 reference screen.
constexpr glm::vec2 kBackdropSize{420.0f, 110.0f};
constexpr float kTopMargin = 28.0f;
constexpr float kFontSize = 64.0f;

}  // namespace

LevelLabel LevelLabel::Create() {
    LevelLabel label;
    engine::GameObject* canvas = engine::GameObject::Create("Level Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;

    engine::GameObject* back = engine::GameObject::Create("Level Backdrop", canvas->transform());
    // Everything is placed relative to the top centre, so the offset of -28 leaves a gap of 28
    // units above the badge, whose lower edge then lies 138 units down.
    back->AddComponent<engine::RectTransform>()->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
                                                     {0.0f, -kTopMargin}, kBackdropSize);
    auto* image = back->AddComponent<engine::Image>();
    image->sprite = engine::SpriteKind::RoundedRect;
    image->SetColor({0.08f, 0.1f, 0.16f, 0.8f});
    // Off here and on the text, so that the badge does not catch taps meant for what lies beneath
    // it.
    image->raycastTarget = false;

    engine::GameObject* textObject = engine::GameObject::Create("Level Label", back->transform());
    textObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = textObject->AddComponent<engine::Text>();
    text->fontSize = kFontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->SetColor({1.0f, 0.97f, 0.9f, 1.0f});
    text->raycastTarget = false;

    label.canvas_ = canvas;
    label.backdrop_ = image;
    label.text_ = text;
    return label;
}

std::string LevelLabel::TextFor(int levelNumber) {
    return "Level " + std::to_string(levelNumber);
}

void LevelLabel::Show(int levelNumber) {
    // If the text object is gone the handle gives null and the call does nothing.
    if (engine::Text* t = text_.Get()) t->SetText(TextFor(levelNumber));
}

}  // namespace vellmark
