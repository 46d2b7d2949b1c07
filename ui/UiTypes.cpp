/*
 * Tells content loading what the interface's components are called and which of their members
 * files may fill. Each block pairs a name used in content with a member pointer, and a member left
 * out of its block keeps the value its class gives it. The enums, the keyframe record and the
 * curve codec come before the component blocks that build on them. Private members are reached
 * through one access struct that the components befriend. RegisterUiContentTypes gathers these
 * types and the tween library's own into one call, to be made before content that names them is
 * loaded.
 */
#include "ui/UiTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/Button.h"
#include "ui/CanvasRotator.h"
#include "ui/GamePanelView.h"
#include "ui/GesturePanelView.h"
#include "ui/LostPanelView.h"
#include "ui/RotatingMenuAsset.h"
#include "ui/ScreenPin.h"
#include "ui/SetActiveFalseOnGlobalMouseClick.h"
#include "ui/SettingsPanelView.h"
#include "ui/TapPulse.h"
#include "ui/UIObjectTransition.h"
#include "ui/VellmarkUIButton.h"
#include "ui/ViewBase.h"
#include "ui/ViewManager.h"
#include "ui/WinPanelView.h"

using Keyframe = engine::tween::Keyframe;
using ViewBase = Vellmark::UIViewManager::ViewBase;
using ViewManager = Vellmark::UIViewManager::ViewManager;
template <class T>
using TypeBuilder = engine::content::TypeBuilder<T>;

// The fields the components keep private from code but content files fill.
struct UiContentAccess {
    // The member pointers have to be formed inside this struct, because only it is a friend of the
    // component. The builder's type selects the overload, so another component with private fields
    // needs its own overload and a friend declaration.
    static void Describe(TypeBuilder<SettingsPanelView>& type) {
        type.Field("soundOnImg", &SettingsPanelView::soundOnImg);
        type.Field("soundOffImg", &SettingsPanelView::soundOffImg);
        type.Field("vibrationOnImg", &SettingsPanelView::vibrationOnImg);
        type.Field("vibrationOffImg", &SettingsPanelView::vibrationOffImg);
    }
    static void Describe(TypeBuilder<VellmarkUIButton>& type) {
        type.Field("button", &VellmarkUIButton::button);
    }
};

// A curve is written as its list of keys.
template <>
struct engine::content::Codec<engine::tween::Curve> {
    using Keys = std::vector<Keyframe>;
    // The keys are read into a local list first, so when any of them fails to read, `out` keeps
    // the curve it had.
    static bool Read(engine::tween::Curve& out, const Json& j, ReadContext& ctx,
                     const std::string& ptr) {
        Keys keys;
        if (!Codec<Keys>::Read(keys, j, ctx, ptr)) return false;
        out = engine::tween::Curve(std::move(keys));
        return true;
    }
    // Writes the same list of keys that Read takes, so a saved curve can be loaded again.
    static Json Write(const engine::tween::Curve& curve, WriteContext& ctx) {
        return Codec<Keys>::Write(curve.keys(), ctx);
    }
};

// Each member is paired with the name that stands for it in content. A member added to the enum
// needs an entry here before files can use it.
ENGINE_ENUM(TransitionType, "TransitionType", {TransitionType::Scale, "Scale"},
            {TransitionType::Fade, "Fade"}, {TransitionType::Slide, "Slide"});

ENGINE_ENUM(SlideDirection, "SlideDirection", {SlideDirection::Up, "Up"},
            {SlideDirection::Down, "Down"}, {SlideDirection::Right, "Right"},
            {SlideDirection::Left, "Left"}, {SlideDirection::Custom, "Custom"});

// The curve codec reads and writes a vector of these, so this record sets the form of each key in
// a curve.
ENGINE_RECORD(Keyframe, "Keyframe") {
    type.Field("time", &Keyframe::time);
    type.Field("value", &Keyframe::value);
    type.Field("inTangent", &Keyframe::inTangent);
    type.Field("outTangent", &Keyframe::outTangent);
}

// These are the authored settings only. The recorded rest position and the two slide points are
// left out because the component works them out itself at run time.
ENGINE_COMPONENT(UIObjectTransition, "UIObjectTransition") {
    type.Field("turnOnAtStart", &UIObjectTransition::turnOnAtStart);
    type.Field("turnOnDelayTime", &UIObjectTransition::turnOnDelayTime);
    type.Field("animEase", &UIObjectTransition::animEase);
    type.Field("useCustomAnimCurve", &UIObjectTransition::useCustomAnimCurve);
    // This field goes through the Curve codec above. C++ requires that specialization to be
    // declared before the first use that would instantiate it, so the codec has to stay ahead of
    // this block.
    type.Field("customAnimCurve", &UIObjectTransition::customAnimCurve);
    type.Field("turnOnTransition", &UIObjectTransition::turnOnTransition);
    type.Field("turnOnScaleValue", &UIObjectTransition::turnOnScaleValue);
    type.Field("slideInFrom", &UIObjectTransition::slideInFrom);
    type.Field("customSlideInPoint", &UIObjectTransition::customSlideInPoint);
    // The value is an image alpha, hence the bounds of 0 and 1.
    type.Field("turnOnFadeValue", &UIObjectTransition::turnOnFadeValue).Range(0, 1);
    type.Field("turnOnDuration", &UIObjectTransition::turnOnDuration);
    type.Field("turnOffTransition", &UIObjectTransition::turnOffTransition);
    type.Field("slideOutTo", &UIObjectTransition::slideOutTo);
    type.Field("customSlideOutPoint", &UIObjectTransition::customSlideOutPoint);
    type.Field("turnOffDuration", &UIObjectTransition::turnOffDuration);
}

// The panel classes add no fields, but each is still registered under its own name, so content can
// create the exact class that the view manager matches on.
ENGINE_COMPONENT(ViewBase, "ViewBase") {}
ENGINE_COMPONENT(GamePanelView, "GamePanelView") {}
ENGINE_COMPONENT(GesturePanelView, "GesturePanelView") {}
ENGINE_COMPONENT(LostPanelView, "LostPanelView") {}

ENGINE_COMPONENT(WinPanelView, "WinPanelView") {
    type.Field("successEmojis", &WinPanelView::successEmojis);
    type.Field("confettiList", &WinPanelView::confettiList);
    type.Field("onEnableEvent", &WinPanelView::onEnableEvent);
}

// All four picture slots are private, so the whole description is left to the access struct.
ENGINE_COMPONENT(SettingsPanelView, "SettingsPanelView") {
    UiContentAccess::Describe(type);
}

// Both lists hold references to views, and their order in the file is the order of the slots,
// which is also the index an empty-slot warning reports.
ENGINE_COMPONENT(ViewManager, "ViewManager") {
    type.Field("views", &ViewManager::views);
    type.Field("initialView", &ViewManager::initialView);
}

// Only the button reference is private and goes through the access struct. The sound switch is
// public and is added here directly.
ENGINE_COMPONENT(VellmarkUIButton, "VellmarkUIButton") {
    UiContentAccess::Describe(type);
    type.Field("playSoundOnClick", &VellmarkUIButton::playSoundOnClick);
}

// These three take no settings from content: the turning speed is a compile-time constant, and the
// camera warning flag is run-time state.
ENGINE_COMPONENT(RotatingMenuAsset, "RotatingMenuAsset") {}
ENGINE_COMPONENT(CanvasRotator, "CanvasRotator") {}
ENGINE_COMPONENT(SetActiveFalseOnGlobalMouseClick, "SetActiveFalseOnGlobalMouseClick") {}

ENGINE_COMPONENT(ScreenPin, "ScreenPin") {
    type.Field("target", &ScreenPin::target);
    type.Field("graphic", &ScreenPin::graphic);
    // Given in canvas units, not pixels; ScreenPin converts it through the parent's transform at
    // each placement.
    type.Field("offset", &ScreenPin::offset);
}

ENGINE_COMPONENT(TapPulse, "TapPulse") {
    type.Field("pressedScale", &TapPulse::pressedScale);
    type.Field("pressSeconds", &TapPulse::pressSeconds);
}

// A new component needs both a description block above and a line here.
void RegisterUiContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(TransitionType);
    ENGINE_LINK_CONTENT_TYPE(SlideDirection);
    // Brings in the tween library's own content types, ahead of UIObjectTransition, which has
    // tween settings among its fields.
    engine::RegisterTweenContentTypes();
    ENGINE_LINK_CONTENT_TYPE(Keyframe);
    ENGINE_LINK_CONTENT_TYPE(UIObjectTransition);
    ENGINE_LINK_CONTENT_TYPE(ViewBase);
    ENGINE_LINK_CONTENT_TYPE(GamePanelView);
    ENGINE_LINK_CONTENT_TYPE(GesturePanelView);
    ENGINE_LINK_CONTENT_TYPE(LostPanelView);
    ENGINE_LINK_CONTENT_TYPE(WinPanelView);
    ENGINE_LINK_CONTENT_TYPE(SettingsPanelView);
    ENGINE_LINK_CONTENT_TYPE(ViewManager);
    ENGINE_LINK_CONTENT_TYPE(VellmarkUIButton);
    ENGINE_LINK_CONTENT_TYPE(RotatingMenuAsset);
    ENGINE_LINK_CONTENT_TYPE(CanvasRotator);
    ENGINE_LINK_CONTENT_TYPE(SetActiveFalseOnGlobalMouseClick);
    ENGINE_LINK_CONTENT_TYPE(ScreenPin);
    ENGINE_LINK_CONTENT_TYPE(TapPulse);
}
