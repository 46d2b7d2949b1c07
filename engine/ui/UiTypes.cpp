/*
 * Describes the UI components to the content registry as lists of named fields, each with a way to
 * read and write it on the component. Plain data members are bound directly, while values behind
 * accessors go through getter and setter lambdas, so loading a file runs the same setters as game
 * code. Each component is guarded by a check for an earlier registration, and its description is
 * moved into the registry once its fields are complete. The enums are given their spellings
 * separately and linked by the public entry point at the end.
 */
#include "engine/ui/UiTypes.h"

#include <string>
#include <utility>

#include "engine/content/PropertyFields.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteTable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Graphic's colour and raycast flag, on every kind of graphic.
template <class T>
void AddGraphicFields(content::ClassType& type) {
    // T is the concrete component, so the object is cast as an Image or a Text and not as the
    // Graphic base they share.
    type.fields.push_back(content::Property<T, glm::vec4>(
        "color", [](const T& g) { return g.color(); }, [](T& g, glm::vec4 c) { g.SetColor(c); }));
    type.fields.push_back(content::Property<T, bool>(
        "raycastTarget", [](const T& g) { return g.raycastTarget; },
        [](T& g, bool b) { g.raycastTarget = b; }));
}

// A sprite by name: empty for none, else one the sprite table knows.
content::FieldInfo SpriteField() {
    // Starts from the ordinary member field and replaces only its read step, so everything else
    // about the field stays as Member made it.
    content::FieldInfo field = content::Member("sprite", &Image::sprite);
    // The original reader is moved into the lambda before the lambda is assigned over it. The
    // wrapper therefore calls the original at the end and not itself.
    field.read = [read = std::move(field.read)](void* self, const content::Json& j,
                                                content::ReadContext& ctx, const std::string& at) {
        // The table is consulted when a value is read, not when the field is registered, so
        // sprites a game adds between the two are accepted.
        const SpriteTable& sprites = SpriteTable::Instance();
        // Only a non-empty string is checked here. An empty one passes as no sprite, and a value
        // that is not a string goes on to the original reader to be judged there. The string test
        // must come first, as get_ref needs a string.
        if (j.is_string() && !j.get_ref<const std::string&>().empty() &&
            !sprites.Find(j.get_ref<const std::string&>())) {
            // Returning here skips the original reader, so the Image keeps the sprite it had. A
            // misspelt "RoundRect" is reported together with the known names.
            return ctx.Fail(
                at, "no sprite '" + j.get<std::string>() + "' (known: " + sprites.Names() + ")");
        }
        return read(self, j, ctx, at);
    };
    return field;
}

void RegisterLayoutAndGraphics() {
    // The guard lets this function run again, or after another module has registered the type,
    // without adding it twice. The blocks below follow the same pattern, each on its own, so one
    // type already present does not hold back the others.
    if (!content::Registered(typeid(RectTransform))) {
        auto type = content::ComponentType<RectTransform>("RectTransform");
        type.fields.push_back(content::Member("anchorMin", &RectTransform::anchorMin));
        type.fields.push_back(content::Member("anchorMax", &RectTransform::anchorMax));
        type.fields.push_back(content::Member("pivot", &RectTransform::pivot));
        type.fields.push_back(content::Member("sizeDelta", &RectTransform::sizeDelta));
        type.fields.push_back(content::Property<RectTransform, glm::vec2>(
            "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
            [](RectTransform& r, glm::vec2 p) { r.SetAnchoredPosition(p); }));
        // The description is moved away here, so a new field has to be pushed before this line.
        content::TypeRegistry::Instance().Add(std::move(type));
    }
    if (!content::Registered(typeid(Canvas))) {
        auto type = content::ComponentType<Canvas>("Canvas");
        // UiSystem compares this value each time it collects, so a loaded order takes effect
        // without adding the canvas again.
        type.fields.push_back(content::Member("sortingOrder", &Canvas::sortingOrder));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
    if (!content::Registered(typeid(CanvasScaler))) {
        auto type = content::ComponentType<CanvasScaler>("CanvasScaler");
        type.fields.push_back(content::Member("uiScaleMode", &CanvasScaler::uiScaleMode));
        type.fields.push_back(
            content::Member("referenceResolution", &CanvasScaler::referenceResolution));
        type.fields.push_back(content::Member("screenMatchMode", &CanvasScaler::screenMatchMode));
        type.fields.push_back(
            content::Member("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight));
        type.fields.push_back(content::Member("scaleFactor", &CanvasScaler::scaleFactor));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
    if (!content::Registered(typeid(CanvasGroup))) {
        auto type = content::ComponentType<CanvasGroup>("CanvasGroup");
        // An alpha of 0 does more than hide the group: UiSystem lets presses through graphics
        // whose combined alpha is not above zero.
        type.fields.push_back(content::Member("alpha", &CanvasGroup::alpha));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
    if (!content::Registered(typeid(Image))) {
        auto type = content::ComponentType<Image>("Image");
        AddGraphicFields<Image>(type);
        // Used in place of a plain Member so that an unknown name fails while loading, where the
        // place in the file can be reported. UiPainter would only warn at drawing time and draw
        // plain white.
        type.fields.push_back(SpriteField());
        type.fields.push_back(content::Member("fillMethod", &Image::fillMethod));
        type.fields.push_back(content::Member("fillReverse", &Image::fillReverse));
        type.fields.push_back(content::Property<Image, float>(
            "fillAmount", [](const Image& i) { return i.fillAmount(); },
            [](Image& i, float f) { i.SetFillAmount(f); }));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
    if (!content::Registered(typeid(Text))) {
        auto type = content::ComponentType<Text>("Text");
        AddGraphicFields<Text>(type);
        type.fields.push_back(content::Member("fontSize", &Text::fontSize));
        type.fields.push_back(content::Member("alignment", &Text::alignment));
        AddTextFontField(type);
        // The string arrives by value and is moved on into the label, so a long text is not copied
        // again here.
        type.fields.push_back(content::Property<Text, std::string>(
            "text", [](const Text& t) { return t.text(); },
            [](Text& t, std::string v) { t.SetText(std::move(v)); }));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
}

// The range comes before the value, so a value is kept as written; setting it from a file
// calls no listener, as a value set in the editor calls none.
void RegisterSliderAndInputField() {
    if (!content::Registered(typeid(Slider))) {
        auto type = content::ComponentType<Slider>("Slider");
        type.fields.push_back(content::Property<Slider, float>(
            "minValue", [](const Slider& s) { return s.minValue(); },
            [](Slider& s, float v) { s.SetMinValue(v); }));
        type.fields.push_back(content::Property<Slider, float>(
            "maxValue", [](const Slider& s) { return s.maxValue(); },
            [](Slider& s, float v) { s.SetMaxValue(v); }));
        // Placed ahead of the value for the same reason as the range: the value is then set with
        // the final mode already in force.
        type.fields.push_back(content::Property<Slider, bool>(
            "wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
            [](Slider& s, bool on) { s.SetWholeNumbers(on); }));
        type.fields.push_back(content::Property<Slider, float>(
            "value", [](const Slider& s) { return s.value(); },
            [](Slider& s, float v) { s.SetValueWithoutNotify(v); }));
        type.fields.push_back(content::Member("fillRect", &Slider::fillRect));
        type.fields.push_back(content::Member("handleRect", &Slider::handleRect));
        // Listed after the value, so the file's listeners are attached once the slider holds its
        // loaded state.
        type.fields.push_back(content::Member("onValueChanged", &Slider::onValueChanged));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
    if (!content::Registered(typeid(InputField))) {
        auto type = content::ComponentType<InputField>("InputField");
        // The content type and the character limit come before the text, so SetText runs with the
        // file's settings in place and not with the defaults.
        type.fields.push_back(content::Member("contentType", &InputField::contentType));
        type.fields.push_back(content::Member("characterLimit", &InputField::characterLimit));
        type.fields.push_back(content::Member("textComponent", &InputField::textComponent));
        type.fields.push_back(content::Member("placeholder", &InputField::placeholder));
        type.fields.push_back(content::Property<InputField, std::string>(
            "text", [](const InputField& f) { return f.text(); },
            [](InputField& f, std::string v) { f.SetText(std::move(v)); }));
        // Both listener lists follow the text, so the file's own listeners are not yet attached
        // when SetText runs.
        type.fields.push_back(content::Member("onValueChanged", &InputField::onValueChanged));
        type.fields.push_back(content::Member("onEndEdit", &InputField::onEndEdit));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
}

void RegisterControls() {
    if (!content::Registered(typeid(Button))) {
        auto type = content::ComponentType<Button>("Button");
        type.fields.push_back(content::Member("onClick", &Button::onClick));
        // Selectable's fields, reached through the Button so the object is cast as a Button.
        type.fields.push_back(content::Property<Button, Ref<Graphic>>(
            "targetGraphic", [](const Button& b) { return b.targetGraphic; },
            [](Button& b, Ref<Graphic> g) { b.targetGraphic = g; }));
        using Tint = glm::vec4 Selectable::*;
        // Only the first entry spells out the pair type. The list's element type is deduced from
        // it, and the other entries are converted to match. Another Selectable colour needs just
        // one more entry here.
        for (const auto& colour :
             {std::pair<const char*, Tint>{"normalColor", &Selectable::normalColor},
              {"pressedColor", &Selectable::pressedColor},
              {"disabledColor", &Selectable::disabledColor}}) {
            // The lambdas outlive this loop inside the registered type, so they capture the member
            // pointer by value; a reference to the loop variable would dangle. The pointer belongs
            // to Selectable but applies to a Button, which derives from it.
            Tint tint = colour.second;  // clang 14 cannot capture a structured binding
            type.fields.push_back(content::Property<Button, glm::vec4>(
                colour.first, [tint](const Button& b) { return b.*tint; },
                [tint](Button& b, glm::vec4 c) { b.*tint = c; }));
        }
        // A button loaded with false here still stops presses from reaching what is behind it,
        // because UiSystem finds the control first and only then asks whether it is interactable.
        type.fields.push_back(content::Property<Button, bool>(
            "interactable", [](const Button& b) { return b.interactable(); },
            [](Button& b, bool on) { b.SetInteractable(on); }));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
    // Stands outside the Button guard, so the slider and the input field are registered even when
    // Button already was.
    RegisterSliderAndInputField();
}

}  // namespace

using ScaleModeEnum = CanvasScaler::ScaleMode;
using ScreenMatchModeEnum = CanvasScaler::ScreenMatchMode;
using FillMethodEnum = render::FillMethod;
using TextAnchorEnum = TextAnchor;
using ContentTypeEnum = InputField::ContentType;
// The quoted names are the spellings content uses, so changing one breaks files already written
// with it, while renaming the enumerator alone does not. The alias given here has to be the one
// linked in RegisterUiContentTypes.
ENGINE_ENUM(ScaleModeEnum, "ScaleMode",
            {CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
            {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"});
ENGINE_ENUM(ScreenMatchModeEnum, "ScreenMatchMode",
            {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
            {CanvasScaler::ScreenMatchMode::Expand, "Expand"},
            {CanvasScaler::ScreenMatchMode::Shrink, "Shrink"});
ENGINE_ENUM(FillMethodEnum, "FillMethod", {render::FillMethod::None, "None"},
            {render::FillMethod::Horizontal, "Horizontal"},
            {render::FillMethod::Vertical, "Vertical"}, {render::FillMethod::Radial, "Radial"});
ENGINE_ENUM(ContentTypeEnum, "ContentType", {InputField::ContentType::Standard, "Standard"},
            {InputField::ContentType::IntegerNumber, "IntegerNumber"},
            {InputField::ContentType::DecimalNumber, "DecimalNumber"});
// A new anchor needs an entry here as well as in the enum, or content has no name for it.
ENGINE_ENUM(TextAnchorEnum, "TextAnchor", {TextAnchor::UpperLeft, "UpperLeft"},
            {TextAnchor::UpperCenter, "UpperCenter"}, {TextAnchor::UpperRight, "UpperRight"},
            {TextAnchor::MiddleLeft, "MiddleLeft"}, {TextAnchor::MiddleCenter, "MiddleCenter"},
            {TextAnchor::MiddleRight, "MiddleRight"}, {TextAnchor::LowerLeft, "LowerLeft"},
            {TextAnchor::LowerCenter, "LowerCenter"}, {TextAnchor::LowerRight, "LowerRight"});

void RegisterUiContentTypes() {
    RegisterFontAssetType();
    RegisterLayoutAndGraphics();
    RegisterControls();
    // The five aliases linked here are the five defined with ENGINE_ENUM above; an enum added
    // there needs its line here too.
    ENGINE_LINK_CONTENT_TYPE(ScaleModeEnum);
    ENGINE_LINK_CONTENT_TYPE(ScreenMatchModeEnum);
    ENGINE_LINK_CONTENT_TYPE(FillMethodEnum);
    ENGINE_LINK_CONTENT_TYPE(TextAnchorEnum);
    ENGINE_LINK_CONTENT_TYPE(ContentTypeEnum);
}

}  // namespace engine
