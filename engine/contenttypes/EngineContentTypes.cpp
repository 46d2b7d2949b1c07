#include "engine/contenttypes/EngineContentTypes.h"

#include <mutex>

#include "engine/camera/CameraTypes.h"
#include "engine/collision/CollisionTypes.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/WriteContext.h"
#include "engine/contenttypes/ArtRegistry.h"
#include "engine/contenttypes/FontAsset.h"
#include "engine/contenttypes/MaterialAsset.h"
#include "engine/core/CachedCast.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/Confetti.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteTable.h"
#include "engine/ui/Text.h"

namespace engine {

// The looks a particle system in a content file can take.
enum class ParticlePreset { None, Confetti };

namespace {

// A field read and written through the component's own setter and getter.
template <class T, class V, class Get, class Set>
content::FieldInfo Property(const char* name, Get get, Set set) {
    content::FieldInfo field;
    field.name = name;
    field.typeName = DottedTypeName(typeid(V));
    field.read = [set](void* self, const content::Json& j, content::ReadContext& ctx,
                       const std::string& at) {
        V value{};
        if (!content::Codec<V>::Read(value, j, ctx, at)) return false;
        set(*static_cast<T*>(self), std::move(value));
        return true;
    };
    field.write = [get](const void* self, content::WriteContext& ctx) {
        return content::Codec<V>::Write(get(*static_cast<const T*>(self)), ctx);
    };
    field.copy = [get, set](void* self, const void* from) {
        set(*static_cast<T*>(self), V(get(*static_cast<const T*>(from))));
    };
    return field;
}

// A component type whose fields go through getters and setters as well as plain members.
template <class T>
content::ClassType ComponentType(const char* name) {
    content::ClassType type;
    type.name = name;
    type.type = typeid(T);
    type.kind = content::TypeKind::Component;
    type.add = [](GameObject& o) -> Component* { return o.AddComponent<T>(); };
    type.makeLoose = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    type.fromObject = [](const Object* o) -> void* {
        return o ? const_cast<T*>(CachedCast<const T>(o)) : nullptr;
    };
    return type;
}

template <class T, class V>
content::FieldInfo Member(const char* name, V T::*member) {
    return Property<T, V>(
        name, [member](const T& t) { return t.*member; },
        [member](T& t, V v) { t.*member = std::move(v); });
}

bool Registered(const std::type_info& type) {
    return content::TypeRegistry::Instance().Find(std::type_index(type)) != nullptr;
}

// Graphic's colour and raycast flag, on every kind of graphic.
template <class T>
void AddGraphicFields(content::ClassType& type) {
    type.fields.push_back(Property<T, glm::vec4>(
        "color", [](const T& g) { return g.color(); }, [](T& g, glm::vec4 c) { g.SetColor(c); }));
    type.fields.push_back(Property<T, bool>(
        "raycastTarget", [](const T& g) { return g.raycastTarget; },
        [](T& g, bool b) { g.raycastTarget = b; }));
}

// A sprite by name: empty for none, else one the sprite table knows.
content::FieldInfo SpriteField() {
    content::FieldInfo field = Member("sprite", &Image::sprite);
    field.read = [read = std::move(field.read)](void* self, const content::Json& j,
                                                content::ReadContext& ctx, const std::string& at) {
        const SpriteTable& sprites = SpriteTable::Instance();
        if (j.is_string() && !j.get_ref<const std::string&>().empty() &&
            !sprites.Find(j.get_ref<const std::string&>())) {
            return ctx.Fail(
                at, "no sprite '" + j.get<std::string>() + "' (known: " + sprites.Names() + ")");
        }
        return read(self, j, ctx, at);
    };
    return field;
}

void RegisterUi() {
    if (!Registered(typeid(RectTransform))) {
        auto type = ComponentType<RectTransform>("RectTransform");
        type.fields.push_back(Member("anchorMin", &RectTransform::anchorMin));
        type.fields.push_back(Member("anchorMax", &RectTransform::anchorMax));
        type.fields.push_back(Member("pivot", &RectTransform::pivot));
        type.fields.push_back(Member("sizeDelta", &RectTransform::sizeDelta));
        type.fields.push_back(Property<RectTransform, glm::vec2>(
            "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
            [](RectTransform& r, glm::vec2 p) { r.SetAnchoredPosition(p); }));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
    if (!Registered(typeid(Canvas))) {
        auto type = ComponentType<Canvas>("Canvas");
        type.fields.push_back(Member("sortingOrder", &Canvas::sortingOrder));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
    if (!Registered(typeid(CanvasScaler))) {
        auto type = ComponentType<CanvasScaler>("CanvasScaler");
        type.fields.push_back(Member("uiScaleMode", &CanvasScaler::uiScaleMode));
        type.fields.push_back(Member("referenceResolution", &CanvasScaler::referenceResolution));
        type.fields.push_back(Member("screenMatchMode", &CanvasScaler::screenMatchMode));
        type.fields.push_back(Member("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight));
        type.fields.push_back(Member("scaleFactor", &CanvasScaler::scaleFactor));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
    if (!Registered(typeid(CanvasGroup))) {
        auto type = ComponentType<CanvasGroup>("CanvasGroup");
        type.fields.push_back(Member("alpha", &CanvasGroup::alpha));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
    if (!Registered(typeid(Image))) {
        auto type = ComponentType<Image>("Image");
        AddGraphicFields<Image>(type);
        type.fields.push_back(SpriteField());
        type.fields.push_back(Member("fillMethod", &Image::fillMethod));
        type.fields.push_back(Member("fillReverse", &Image::fillReverse));
        type.fields.push_back(Property<Image, float>(
            "fillAmount", [](const Image& i) { return i.fillAmount(); },
            [](Image& i, float f) { i.SetFillAmount(f); }));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
    if (!Registered(typeid(Text))) {
        auto type = ComponentType<Text>("Text");
        AddGraphicFields<Text>(type);
        type.fields.push_back(Member("fontSize", &Text::fontSize));
        type.fields.push_back(Member("alignment", &Text::alignment));
        AddTextFontField(type);
        type.fields.push_back(Property<Text, std::string>(
            "text", [](const Text& t) { return t.text(); },
            [](Text& t, std::string v) { t.SetText(std::move(v)); }));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
}

// The range comes before the value, so a value is kept as written; setting it from a file
// calls no listener, as a value set in the editor calls none.
void RegisterSliderAndInputField() {
    if (!Registered(typeid(Slider))) {
        auto type = ComponentType<Slider>("Slider");
        type.fields.push_back(Property<Slider, float>(
            "minValue", [](const Slider& s) { return s.minValue(); },
            [](Slider& s, float v) { s.SetMinValue(v); }));
        type.fields.push_back(Property<Slider, float>(
            "maxValue", [](const Slider& s) { return s.maxValue(); },
            [](Slider& s, float v) { s.SetMaxValue(v); }));
        type.fields.push_back(Property<Slider, bool>(
            "wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
            [](Slider& s, bool on) { s.SetWholeNumbers(on); }));
        type.fields.push_back(Property<Slider, float>(
            "value", [](const Slider& s) { return s.value(); },
            [](Slider& s, float v) { s.SetValueWithoutNotify(v); }));
        type.fields.push_back(Member("fillRect", &Slider::fillRect));
        type.fields.push_back(Member("handleRect", &Slider::handleRect));
        type.fields.push_back(Member("onValueChanged", &Slider::onValueChanged));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
    if (!Registered(typeid(InputField))) {
        auto type = ComponentType<InputField>("InputField");
        type.fields.push_back(Member("contentType", &InputField::contentType));
        type.fields.push_back(Member("characterLimit", &InputField::characterLimit));
        type.fields.push_back(Member("textComponent", &InputField::textComponent));
        type.fields.push_back(Member("placeholder", &InputField::placeholder));
        type.fields.push_back(Property<InputField, std::string>(
            "text", [](const InputField& f) { return f.text(); },
            [](InputField& f, std::string v) { f.SetText(std::move(v)); }));
        type.fields.push_back(Member("onValueChanged", &InputField::onValueChanged));
        type.fields.push_back(Member("onEndEdit", &InputField::onEndEdit));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
}

void RegisterControls() {
    if (!Registered(typeid(Button))) {
        auto type = ComponentType<Button>("Button");
        type.fields.push_back(Member("onClick", &Button::onClick));
        // Selectable's fields, reached through the Button so the object is cast as a Button.
        type.fields.push_back(Property<Button, Ref<Graphic>>(
            "targetGraphic", [](const Button& b) { return b.targetGraphic; },
            [](Button& b, Ref<Graphic> g) { b.targetGraphic = g; }));
        using Tint = glm::vec4 Selectable::*;
        for (const auto& colour :
             {std::pair<const char*, Tint>{"normalColor", &Selectable::normalColor},
              {"pressedColor", &Selectable::pressedColor},
              {"disabledColor", &Selectable::disabledColor}}) {
            Tint tint = colour.second;  // clang 14 cannot capture a structured binding
            type.fields.push_back(Property<Button, glm::vec4>(
                colour.first, [tint](const Button& b) { return b.*tint; },
                [tint](Button& b, glm::vec4 c) { b.*tint = c; }));
        }
        type.fields.push_back(Property<Button, bool>(
            "interactable", [](const Button& b) { return b.interactable(); },
            [](Button& b, bool on) { b.SetInteractable(on); }));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
    RegisterSliderAndInputField();
}

// A particle system in a file takes one of the looks made in code, then its own timing: the
// look leaves playOnAwake, looping, startDelay and stopAction alone, whatever the key order.
// The look's own fields can be written too, for a look made in the file; fields are read in
// the order written, so a preset before them is refined by them and one after them wins.
void RegisterParticles() {
    if (Registered(typeid(ParticleSystem))) return;
    auto type = ComponentType<ParticleSystem>("ParticleSystem");
    type.fields.push_back(Property<ParticleSystem, ParticlePreset>(
        "preset", [](const ParticleSystem&) { return ParticlePreset::None; },
        [](ParticleSystem& s, ParticlePreset preset) {
            if (preset == ParticlePreset::Confetti) ApplyConfettiLook(s);
        }));
    type.fields.push_back(Member("playOnAwake", &ParticleSystem::playOnAwake));
    type.fields.push_back(Member("looping", &ParticleSystem::looping));
    type.fields.push_back(Member("startDelay", &ParticleSystem::startDelay));
    type.fields.push_back(Member("stopAction", &ParticleSystem::stopAction));
    content::TypeBuilder<ParticleSystem> look(type);
    look.Field("duration", &ParticleSystem::duration).Range(0, 3600);
    look.Field("startLifetime", &ParticleSystem::startLifetime);
    look.Field("startSpeed", &ParticleSystem::startSpeed);
    look.Field("startSize", &ParticleSystem::startSize);
    look.Field("startRotation", &ParticleSystem::startRotation);
    look.Field("startColor", &ParticleSystem::startColor);
    look.Field("gravityModifier", &ParticleSystem::gravityModifier);
    look.Field("simulationSpace", &ParticleSystem::simulationSpace);
    look.Field("maxParticles", &ParticleSystem::maxParticles).Range(0, 100000);
    look.Field("rateOverTime", &ParticleSystem::rateOverTime).Range(0, 100000);
    look.Field("bursts", &ParticleSystem::bursts);
    look.Field("shape", &ParticleSystem::shape);
    look.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    look.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    look.Field("angularVelocity", &ParticleSystem::angularVelocity);
    look.Field("look", &ParticleSystem::look);
    look.Field("aspect", &ParticleSystem::aspect);
    content::TypeRegistry::Instance().Add(std::move(type));
}

void RegisterMeshRenderer() {
    if (Registered(typeid(MeshRenderer))) return;
    content::ClassType type = ComponentType<MeshRenderer>("MeshRenderer");
    type.fields.push_back(Property<MeshRenderer, MeshAsset>(
        "mesh", [](const MeshRenderer& r) { return r.mesh(); },
        [](MeshRenderer& r, MeshAsset m) { r.SetMesh(m); }));
    using Materials = std::vector<std::shared_ptr<render::Material>>;
    type.fields.push_back(Property<MeshRenderer, Materials>(
        "materials", [](const MeshRenderer& r) { return r.sharedMaterials(); },
        [](MeshRenderer& r, Materials m) { r.SetSharedMaterials(std::move(m)); }));
    content::TypeRegistry::Instance().Add(std::move(type));
}

}  // namespace

using ScaleModeEnum = CanvasScaler::ScaleMode;
using ScreenMatchModeEnum = CanvasScaler::ScreenMatchMode;
using FillMethodEnum = render::FillMethod;
using TextAnchorEnum = TextAnchor;
using ContentTypeEnum = InputField::ContentType;
using StopActionEnum = ParticleSystem::StopAction;
ENGINE_ENUM(ParticlePreset, "ParticlePreset", {ParticlePreset::None, "None"},
            {ParticlePreset::Confetti, "Confetti"});
ENGINE_ENUM(SimulationSpace, "SimulationSpace", {SimulationSpace::Local, "Local"},
            {SimulationSpace::World, "World"});
ENGINE_ENUM(ParticleLook, "ParticleLook", {ParticleLook::SoftSpot, "SoftSpot"},
            {ParticleLook::Rectangle, "Rectangle"}, {ParticleLook::Star, "Star"});
ENGINE_ENUM(EmitterShape, "EmitterShape", {EmitterShape::Sphere, "Sphere"},
            {EmitterShape::Cone, "Cone"}, {EmitterShape::Box, "Box"});
ENGINE_RECORD(MinMax, "MinMax") {
    type.Field("min", &MinMax::min);
    type.Field("max", &MinMax::max);
}
ENGINE_RECORD(ColorPick, "ColorPick") {
    type.Field("colors", &ColorPick::colors);
    type.Field("blend", &ColorPick::blend);
}
using GradientKey = Gradient::Key;
ENGINE_RECORD(GradientKey, "GradientKey") {
    type.Field("time", &GradientKey::time);
    type.Field("color", &GradientKey::color);
}
ENGINE_RECORD(Gradient, "Gradient") {
    type.Field("keys", &Gradient::keys);
}
using SizeKey = SizeCurve::Key;
ENGINE_RECORD(SizeKey, "SizeKey") {
    type.Field("time", &SizeKey::time);
    type.Field("value", &SizeKey::value);
}
ENGINE_RECORD(SizeCurve, "SizeCurve") {
    type.Field("keys", &SizeCurve::keys);
}
ENGINE_RECORD(Burst, "Burst") {
    type.Field("time", &Burst::time);
    type.Field("count", &Burst::count).Range(0, 100000);
}
ENGINE_RECORD(ShapeSettings, "ShapeSettings") {
    type.Field("shape", &ShapeSettings::shape);
    type.Field("radius", &ShapeSettings::radius);
    type.Field("angle", &ShapeSettings::angle);
    type.Field("boxSize", &ShapeSettings::boxSize);
}
ENGINE_ENUM(StopActionEnum, "StopAction", {ParticleSystem::StopAction::None, "None"},
            {ParticleSystem::StopAction::Disable, "Disable"},
            {ParticleSystem::StopAction::Destroy, "Destroy"});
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
ENGINE_ENUM(TextAnchorEnum, "TextAnchor", {TextAnchor::UpperLeft, "UpperLeft"},
            {TextAnchor::UpperCenter, "UpperCenter"}, {TextAnchor::UpperRight, "UpperRight"},
            {TextAnchor::MiddleLeft, "MiddleLeft"}, {TextAnchor::MiddleCenter, "MiddleCenter"},
            {TextAnchor::MiddleRight, "MiddleRight"}, {TextAnchor::LowerLeft, "LowerLeft"},
            {TextAnchor::LowerCenter, "LowerCenter"}, {TextAnchor::LowerRight, "LowerRight"});

void RegisterEngineContentTypes() {
    ArtRegistry& art = ArtRegistry::Instance();
    for (const MeshGenerator* g : {&CylinderGenerator(), &SphereGenerator(), &QuadGenerator()})
        art.Add(*g);
    for (const render::Shading* s :
         {&render::MetalShading(), &render::UnlitShading(), &render::TransparentShading()})
        art.Add(*s);
    RegisterCollisionContentTypes();
    RegisterCameraContentTypes();
    RegisterMeshRenderer();
    RegisterFontContentTypes();
    RegisterUi();
    RegisterTweenContentTypes();
    RegisterGraphicsContentTypes();
    RegisterControls();
    RegisterParticles();
    ENGINE_LINK_CONTENT_TYPE(ParticlePreset);
    ENGINE_LINK_CONTENT_TYPE(StopActionEnum);
    ENGINE_LINK_CONTENT_TYPE(SimulationSpace);
    ENGINE_LINK_CONTENT_TYPE(ParticleLook);
    ENGINE_LINK_CONTENT_TYPE(EmitterShape);
    ENGINE_LINK_CONTENT_TYPE(MinMax);
    ENGINE_LINK_CONTENT_TYPE(ColorPick);
    ENGINE_LINK_CONTENT_TYPE(GradientKey);
    ENGINE_LINK_CONTENT_TYPE(Gradient);
    ENGINE_LINK_CONTENT_TYPE(SizeKey);
    ENGINE_LINK_CONTENT_TYPE(SizeCurve);
    ENGINE_LINK_CONTENT_TYPE(Burst);
    ENGINE_LINK_CONTENT_TYPE(ShapeSettings);
    ENGINE_LINK_CONTENT_TYPE(ScaleModeEnum);
    ENGINE_LINK_CONTENT_TYPE(ScreenMatchModeEnum);
    ENGINE_LINK_CONTENT_TYPE(FillMethodEnum);
    ENGINE_LINK_CONTENT_TYPE(TextAnchorEnum);
    ENGINE_LINK_CONTENT_TYPE(ContentTypeEnum);
    ENGINE_LINK_CONTENT_TYPE(MaterialAsset);
}

}  // namespace engine
