// Sliders and input fields driven by the pointer and the keyboard.
#include "UiFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Drives a slider and an input field through simulated pointer and key input, then checks their
// values, their visuals and the events they raise. Each fixture builds one control on the test
// canvas and records its callbacks in a vector, so a test can check how often an event fired as
// well as its argument. Input takes effect when a frame runs, which the typing helpers here do
// themselves.
class SliderTest : public UiFixture {
protected:
    SliderTest() {
        // A 1000-wide track from x 40 to 1040 at the screen's centre line.
        RectTransform* track = Centered("slider", {0, 0}, {1000, 80});
        track->gameObject()->AddComponent<Image>();
        slider = track->gameObject()->AddComponent<Slider>();
        // Both x anchors start at 0 and the size is 0, so the fill's width comes entirely from the
        // anchorMax.x that the slider sets.
        fill = Element("fill", {0, 0}, {0, 1}, {0, .5f}, {0, 0}, {0, 0}, track);
        slider->fillRect = fill;
        slider->SetMaxValue(10);
        slider->SetWholeNumbers(true);
        // Added after the range is configured, so nothing raised during setup can end up in seen.
        slider->onValueChanged.AddListener(
            Delegate<float>::FromLambda([this](float v) { seen.push_back(v); }, this));
    }
    static glm::vec2 At(float fraction) { return {40 + 1000 * fraction, 960}; }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> seen;
};

TEST_F(SliderTest, DraggingSetsWholeNumbersAndNotifiesChangesOnly) {
    Press(At(0.26f));
    EXPECT_EQ(slider->value(), 3);
    MoveTo(At(0.28f));  // still rounds to 3
    MoveTo(At(0.74f));
    MoveTo(At(1.5f));  // past the end
    Release(At(1.5f));
    EXPECT_EQ(slider->value(), 10);
    EXPECT_EQ(seen, (std::vector<float>{3, 7, 10}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f) << "the fill follows the value";

    MoveTo(At(0.5f));  // not pressed any more
    EXPECT_EQ(slider->value(), 10);
}

TEST_F(SliderTest, ValuesSetFromCodeAreValidated) {
    slider->SetValue(4.4f);
    EXPECT_EQ(slider->value(), 4);
    slider->SetValue(-3);
    EXPECT_EQ(slider->value(), 0);
    // The 6 must be missing from seen, yet the value still changes: 6 / 10 is the 0.6 checked
    // below.
    slider->SetValueWithoutNotify(6);
    EXPECT_EQ(seen, (std::vector<float>{4, 0}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.6f);
    slider->SetWholeNumbers(false);
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
}

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() {
        RectTransform* box = Centered("field", {0, 200}, {600, 100});
        box->gameObject()->AddComponent<Image>();
        field = box->gameObject()->AddComponent<InputField>();
        RectTransform* labelRect = Element("text", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, box);
        label = labelRect->gameObject()->AddComponent<Text>();
        field->textComponent = label;
        field->onEndEdit.AddListener(Delegate<const std::string&>::FromLambda(
            [this](const std::string& s) { ended.push_back(s); }, this));
    }
    // Sends one code point per byte, so it suits ASCII text only; a UTF-8 sequence would arrive as
    // several characters. The whole string is delivered within a single frame.
    void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            runtime.input().TypeText(static_cast<unsigned char>(*c));
        Frame();
    }
    // The parameter type is qualified because this method's name hides the type inside the class.
    // Running a frame after the release as well makes a repeated key count as a new press.
    void Key(engine::Key key) {
        runtime.input().KeyDown(key);
        Frame();
        runtime.input().KeyUp(key);
        Frame();
    }
    // The screen centre (540, 960) moved up by the field's offset of 200; the box spans x 240..840
    // and y 1110..1210.
    static constexpr glm::vec2 kField{540, 1160};

    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEnterEndsTheEdit) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    Tap(kField);
    EXPECT_TRUE(field->isFocused());
    Type("40");
    // Removes the 0 of "40", so typing "25" next gives "425".
    Key(Key::Backspace);
    Type("25");
    EXPECT_EQ(field->text(), "425");
    EXPECT_EQ(label->text(), "425|") << "a caret while editing";
    Key(Key::Enter);
    EXPECT_EQ(ended, (std::vector<std::string>{"425"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(label->text(), "425");
    Type("9");
    EXPECT_EQ(field->text(), "425");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditOnce) {
    Tap(kField);
    Type("7");
    Tap({100, 100});
    // The field has already lost focus, so this second tap must not add another entry to ended.
    Tap({100, 100});
    EXPECT_EQ(ended, (std::vector<std::string>{"7"}));
}

TEST_F(InputFieldTest, ContentTypesFilterWhatIsTyped) {
    field->contentType = InputField::ContentType::IntegerNumber;
    Tap(kField);
    // The leading minus is kept; the letter, the point and the later minus are dropped.
    Type("-1a2.5-");
    EXPECT_EQ(field->text(), "-125");
    // Clearing the text leaves the field focused, which is why typing goes on without another tap.
    field->SetText("");
    field->contentType = InputField::ContentType::DecimalNumber;
    Type("3.1.4");
    EXPECT_EQ(field->text(), "3.14");
    field->SetText("");
    field->contentType = InputField::ContentType::Standard;
    field->characterLimit = 3;
    runtime.input().TypeText(0xE9);  // é: two bytes, one character
    Frame();
    Type("abc");
    // The literal is split because a hex escape takes in every hex digit that follows, and would
    // swallow the a and b. The limit of 3 counts characters, so these four bytes fit and the c is
    // refused.
    EXPECT_EQ(field->text(),
              "\xC3\xA9"
              "ab");
    Key(Key::Backspace);
    Key(Key::Backspace);
    EXPECT_EQ(field->text(), "\xC3\xA9");
    Key(Key::Backspace);
    EXPECT_EQ(field->text(), "") << "both bytes of the character go";
}

}  // namespace
}  // namespace engine
