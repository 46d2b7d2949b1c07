#include "engine/contenttypes/EngineContentTypes.h"

#include <map>
#include <mutex>

#include "engine/camera/CameraTypes.h"
#include "engine/collision/CollisionTypes.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/WriteContext.h"
#include "engine/contenttypes/MaterialAsset.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

std::map<const render::Material*, std::weak_ptr<MaterialAsset>>& Owners() {
    static std::map<const render::Material*, std::weak_ptr<MaterialAsset>> owners;
    return owners;
}

using MeshKindEnum = MeshKind;
using MaterialKindEnum = render::MaterialKind;

// Mesh parameters by kind, in the order MeshAsset keeps them.
const std::map<MeshKind, std::vector<const char*>>& MeshParams() {
    static const std::map<MeshKind, std::vector<const char*>> params = {
        {MeshKind::Plank,
         {"length", "width", "thickness", "cornerRadius", "bevel", "cornerSegments"}},
        {MeshKind::Screw,
         {"headRadius", "headHeight", "slotWidth", "slotDepth", "straightSlot", "shaftRadius",
          "threadLength", "segments"}},
        {MeshKind::Cylinder, {"radius", "height", "segments"}},
        {MeshKind::Sphere, {"radius", "segments", "rings"}},
        {MeshKind::Quad, {"width", "height"}},
        {MeshKind::Arrow, {"length", "width", "thickness"}},
    };
    return params;
}

MeshAsset DefaultMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Plank:
            return MeshAsset::Plank(3, 1, 0.25f);
        case MeshKind::Screw:
            return MeshAsset::Screw();
        case MeshKind::Cylinder:
            return MeshAsset::Cylinder(0.5f, 1);
        case MeshKind::Sphere:
            return MeshAsset::Sphere(0.5f);
        case MeshKind::Quad:
            return MeshAsset::Quad(1, 1);
        case MeshKind::Arrow:
            return MeshAsset::Arrow(0.6f, 0.4f);
        case MeshKind::None:
            break;
    }
    return {};
}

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
        return const_cast<T*>(dynamic_cast<const T*>(o));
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
        type.fields.push_back(Member("sprite", &Image::sprite));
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
        type.fields.push_back(Property<Text, std::string>(
            "text", [](const Text& t) { return t.text(); },
            [](Text& t, std::string v) { t.SetText(std::move(v)); }));
        content::TypeRegistry::Instance().Add(std::move(type));
    }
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

ENGINE_ENUM(MaterialKindEnum, "MaterialKind", {render::MaterialKind::Wood, "Wood"},
            {render::MaterialKind::Metal, "Metal"}, {render::MaterialKind::Unlit, "Unlit"},
            {render::MaterialKind::Transparent, "Transparent"});
ENGINE_ENUM(MeshKindEnum, "MeshKind", {MeshKind::None, "None"}, {MeshKind::Plank, "Plank"},
            {MeshKind::Screw, "Screw"}, {MeshKind::Cylinder, "Cylinder"},
            {MeshKind::Sphere, "Sphere"}, {MeshKind::Quad, "Quad"}, {MeshKind::Arrow, "Arrow"});

using ScaleModeEnum = CanvasScaler::ScaleMode;
using FillMethodEnum = render::FillMethod;
using SpriteKindEnum = SpriteKind;
using TextAnchorEnum = TextAnchor;
ENGINE_ENUM(ScaleModeEnum, "ScaleMode",
            {CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
            {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"});
ENGINE_ENUM(FillMethodEnum, "FillMethod", {render::FillMethod::None, "None"},
            {render::FillMethod::Horizontal, "Horizontal"},
            {render::FillMethod::Vertical, "Vertical"}, {render::FillMethod::Radial, "Radial"});
ENGINE_ENUM(SpriteKindEnum, "SpriteKind", {SpriteKind::None, "None"},
            {SpriteKind::RoundedRect, "RoundedRect"}, {SpriteKind::Circle, "Circle"},
            {SpriteKind::Coin, "Coin"});
ENGINE_ENUM(TextAnchorEnum, "TextAnchor", {TextAnchor::UpperLeft, "UpperLeft"},
            {TextAnchor::UpperCenter, "UpperCenter"}, {TextAnchor::UpperRight, "UpperRight"},
            {TextAnchor::MiddleLeft, "MiddleLeft"}, {TextAnchor::MiddleCenter, "MiddleCenter"},
            {TextAnchor::MiddleRight, "MiddleRight"}, {TextAnchor::LowerLeft, "LowerLeft"},
            {TextAnchor::LowerCenter, "LowerCenter"}, {TextAnchor::LowerRight, "LowerRight"});

ENGINE_ASSET(MaterialAsset, "Material") {
    type.Field("shading", &MaterialAsset::kind);  // "kind" names the file's kind
    type.Field("color", &MaterialAsset::color);
    type.Field("grainColor", &MaterialAsset::grainColor);
    type.Field("grainScale", &MaterialAsset::grainScale);
    type.Field("ringFrequency", &MaterialAsset::ringFrequency);
    type.Field("grainStrength", &MaterialAsset::grainStrength);
    type.Field("seed", &MaterialAsset::seed);
    type.Field("metallic", &MaterialAsset::metallic);
    type.Field("roughness", &MaterialAsset::roughness);
    type.Field("castsShadow", &MaterialAsset::castsShadow);
}

ENGINE_COMPONENT(Light, "Light") {
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("ambient", &Light::ambient);
    type.Field("shadows", &Light::shadows);
    type.Field("shadowStrength", &Light::shadowStrength);
}

const std::shared_ptr<render::Material>& MaterialAsset::material() {
    if (!material_) {
        auto m = std::make_shared<render::Material>();
        m->kind = kind;
        m->color = color;
        m->wood = {grainColor, grainScale, ringFrequency, grainStrength, seed};
        m->metal = {metallic, roughness};
        m->castsShadow = castsShadow;
        material_ = m;
    }
    return material_;
}

std::shared_ptr<MaterialAsset> MaterialAsset::AssetOf(const render::Material* material) {
    auto it = Owners().find(material);
    return it == Owners().end() ? nullptr : it->second.lock();
}

void RegisterEngineContentTypes() {
    RegisterCollisionContentTypes();
    RegisterCameraContentTypes();
    RegisterMeshRenderer();
    RegisterUi();
    ENGINE_LINK_CONTENT_TYPE(ScaleModeEnum);
    ENGINE_LINK_CONTENT_TYPE(FillMethodEnum);
    ENGINE_LINK_CONTENT_TYPE(SpriteKindEnum);
    ENGINE_LINK_CONTENT_TYPE(TextAnchorEnum);
    ENGINE_LINK_CONTENT_TYPE(MaterialKindEnum);
    ENGINE_LINK_CONTENT_TYPE(MeshKindEnum);
    ENGINE_LINK_CONTENT_TYPE(MaterialAsset);
    ENGINE_LINK_CONTENT_TYPE(Light);
}

}  // namespace engine

namespace engine::content {

bool Codec<std::shared_ptr<render::Material>>::Read(std::shared_ptr<render::Material>& out,
                                                    const Json& j, ReadContext& ctx,
                                                    const std::string& ptr) {
    std::shared_ptr<MaterialAsset> asset;
    if (!Codec<std::shared_ptr<MaterialAsset>>::Read(asset, j, ctx, ptr)) return false;
    if (!asset) {
        out.reset();
        return true;
    }
    out = asset->material();
    Owners()[out.get()] = asset;
    return true;
}

Json Codec<std::shared_ptr<render::Material>>::Write(const std::shared_ptr<render::Material>& v,
                                                     WriteContext& ctx) {
    return ctx.WriteAsset(MaterialAsset::AssetOf(v.get()));
}

bool Codec<MeshAsset>::Read(MeshAsset& out, const Json& j, ReadContext& ctx,
                            const std::string& ptr) {
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string())
        return ctx.Fail(ptr, "expected a mesh {\"kind\": \"Plank\", ...}");
    MeshKind kind = MeshKind::None;
    if (!Codec<MeshKind>::Read(kind, j["kind"], ctx, PointerJoin(ptr, "kind"))) return false;
    out = DefaultMesh(kind);
    const auto& names =
        MeshParams().count(kind) ? MeshParams().at(kind) : std::vector<const char*>{};
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "kind") continue;
        auto found =
            std::find_if(names.begin(), names.end(), [&](const char* n) { return it.key() == n; });
        if (found == names.end())
            return ctx.Fail(PointerJoin(ptr, it.key()), "not a parameter of this mesh kind");
        if (!it.value().is_number())
            return ctx.Fail(PointerJoin(ptr, it.key()), "expected a number");
        out.params[found - names.begin()] = it.value().get<float>();
    }
    return true;
}

Json Codec<MeshAsset>::Write(const MeshAsset& v, WriteContext& ctx) {
    Json out = Json::object();
    out["kind"] = Codec<MeshKind>::Write(v.kind, ctx);
    if (MeshParams().count(v.kind)) {
        const auto& names = MeshParams().at(v.kind);
        for (size_t i = 0; i < names.size(); ++i)
            out[names[i]] = v.params[i];
    }
    return out;
}

}  // namespace engine::content
