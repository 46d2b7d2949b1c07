/*
 * Turns the frame's typed codepoints and keys into edits of one UTF-8 string. While focused, each
 * codepoint goes through Accepts before it is appended. Every change refreshes the label first and
 * then notifies, so listeners find the display already up to date.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"

namespace engine {
namespace {

// Lead byte first, then six bits per continuation byte: 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, unsigned c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Each character has exactly one byte that is not a continuation, so counting those counts
// characters.
int CharacterCount(const std::string& s) {
    int count = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++count;
    return count;
}

}  // namespace

void InputField::SetText(std::string text) {
    // Setting the same text again is silent, so a listener that writes the value back does not
    // loop.
    if (text == text_) return;
    text_ = std::move(text);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a later OnDeselect, as after Enter, does not report the end of
    // editing twice.
    focused_ = false;
    UpdateLabel();
    onEndEdit.Invoke(text_);
}

bool InputField::Accepts(unsigned c) const {
    // Control codes never become text; Backspace and Enter are handled as keys.
    if (c < 32 || c == 127) return false;
    if (characterLimit > 0 && CharacterCount(text_) >= characterLimit) return false;
    bool digit = c >= '0' && c <= '9';
    switch (contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return digit || (c == '-' && text_.empty());
        case ContentType::DecimalNumber:
            return digit || (c == '-' && text_.empty()) ||
                   (c == '.' && text_.find('.') == std::string::npos);
    }
    return false;
}

void InputField::Append(unsigned codepoint) {
    if (!Accepts(codepoint)) return;
    AppendUtf8(text_, codepoint);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a multi-byte character goes whole.
    size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(text_[end]))
        --end;
    text_.erase(end);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::OnSelectedUpdate(const Input& input) {
    if (!focused_) return;
    for (unsigned codepoint : input.TextThisFrame())
        Append(codepoint);
    if (input.GetKeyDown(Key::Backspace)) Backspace();
    // Comes last, so characters typed in the same frame are part of the text onEndEdit receives.
    if (input.GetKeyDown(Key::Enter)) DeactivateInputField();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) label->SetText(focused_ ? text_ + "|" : text_);
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine
