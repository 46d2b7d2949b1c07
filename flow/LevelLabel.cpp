/*
 * Loads the label's template, instantiates it and rewrites its text on request. Create looks up
 * the parts once and keeps references to them; Show reaches the text through its reference, so a
 * label that failed to build ignores the call.
 */
#include "flow/LevelLabel.h"

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vellmark {

LevelLabel LevelLabel::Create(engine::content::AssetDatabase& assets,
                              std::vector<engine::content::Error>& errors) {
    LevelLabel label;
    auto tmpl = assets.Load<engine::content::Template>(kTemplate, errors);
    engine::GameObject* canvas = tmpl ? engine::content::Instantiate(*tmpl) : nullptr;
    if (!canvas) return label;
    label.canvas_ = canvas;
    label.backdrop_ = canvas->GetComponentInChildren<engine::Image>(true);
    label.text_ = canvas->GetComponentInChildren<engine::Text>(true);
    // The canvas is kept even without a Text: the label is still returned, and Show then does
    // nothing.
    if (!label.text_) errors.push_back({kTemplate, "", "holds no Text for the level number"});
    return label;
}

std::string LevelLabel::TextFor(int levelNumber) {
    return "Level " + std::to_string(levelNumber);
}

void LevelLabel::Show(int levelNumber) {
    if (engine::Text* t = text_.Get()) t->SetText(TextFor(levelNumber));
}

}  // namespace vellmark
