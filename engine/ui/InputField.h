// InputField: a one-line text entry. A press on it starts editing; typed characters come from
// the input module's text events, Backspace deletes the last character, and Enter (or a press
// anywhere else) ends editing and calls onEndEdit with the text.
//
// The text shows in textComponent (with a caret "|" while editing) and the placeholder shows
// while the text is empty. The content type filters what can be typed; characterLimit 0 means
// no limit (counted in characters, not bytes).
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (filters not applied: code knows what it sets) and notifies a change.
    void SetText(std::string text);
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();

    void OnDeselect() override { DeactivateInputField(); }
    void OnSelectedUpdate(const Input& input) override;
    void Start() override { UpdateLabel(); }

protected:
    void OnPointerDown(glm::vec2 /*position*/) override { ActivateInputField(); }

private:
    bool Accepts(unsigned codepoint) const;
    void Append(unsigned codepoint);
    void Backspace();
    void UpdateLabel();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
