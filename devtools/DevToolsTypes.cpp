/*
 * Describes the developer tools' components, enums and font record to the content system, pairing
 * each listed member with the name it goes by. The macro bodies hold the descriptions, and
 * RegisterDevToolsContentTypes links each described type by the same identifier. Names are string
 * literals apart from the C++ identifiers, so renaming a member leaves its content name as it was,
 * while changing a string changes the name content must use. Methods are registered separately
 * from the fields, by class and method name.
 */
#include "devtools/DevToolsTypes.h"

#include "devtools/GameTestPanel.h"
#include "devtools/GameTestPanelOpener.h"
#include "devtools/HandAnimator.h"
#include "devtools/HapticTest.h"
#include "devtools/JumpToDirectory.h"
#include "devtools/MouseTrackerHand.h"
#include "devtools/ProjectFontSetter.h"
#include "devtools/RotatableObjectWithMouse.h"
#include "devtools/SmoothRotationTracker.h"
#include "devtools/WheelStyleRotatableObjectWithMouse.h"
#include "engine/camera/Camera.h"
#include "engine/console/FPSDisplay.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MethodRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vcam/VirtualCamera.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"

using FPSDisplay = engine::FPSDisplay;

// The alias above gives the engine's class a name without a scope, which this description and the
// link line below both use.
ENGINE_COMPONENT(FPSDisplay, "FPSDisplay") {
    type.Field("displayColor", &FPSDisplay::displayColor);
    type.Field("displayPosition", &FPSDisplay::displayPosition);
}

// The two managers go in through Inject, while the camera, sliders, input fields and labels go in
// through Field. Many of these names differ by one letter or word, and a string paired with the
// wrong member of the same type still compiles, so check both halves of a line when editing it.
ENGINE_COMPONENT(GameTestPanel, "GameTestPanel") {
    type.Inject("levelManager", &GameTestPanel::levelManager);
    type.Inject("gameManager", &GameTestPanel::gameManager);
    type.Field("gameVirtualCam", &GameTestPanel::gameVirtualCam);
    type.Field("camFollowOffSetSliderX", &GameTestPanel::camFollowOffSetSliderX);
    type.Field("camFollowOffSetSliderY", &GameTestPanel::camFollowOffSetSliderY);
    type.Field("camFollowOffSetSliderZ", &GameTestPanel::camFollowOffSetSliderZ);
    type.Field("camLookAimOffSetSliderX", &GameTestPanel::camLookAimOffSetSliderX);
    type.Field("camLookAimOffSetSliderY", &GameTestPanel::camLookAimOffSetSliderY);
    type.Field("camLookAimOffSetSliderZ", &GameTestPanel::camLookAimOffSetSliderZ);
    type.Field("moneyInputField", &GameTestPanel::moneyInputField);
    type.Field("fireRateInputField", &GameTestPanel::fireRateInputField);
    type.Field("damageInputField", &GameTestPanel::damageInputField);
    type.Field("rangeInputField", &GameTestPanel::rangeInputField);
    type.Field("incomeInputField", &GameTestPanel::incomeInputField);
    type.Field("currentFireRateText", &GameTestPanel::currentFireRateText);
    type.Field("currentDamageText", &GameTestPanel::currentDamageText);
    type.Field("currentRangeText", &GameTestPanel::currentRangeText);
    type.Field("currentIncomeText", &GameTestPanel::currentIncomeText);
    type.Field("customLevelInputField", &GameTestPanel::customLevelInputField);
    type.Field("gameSpeedSlider", &GameTestPanel::gameSpeedSlider);
    type.Field("counterButtonText", &GameTestPanel::counterButtonText);
}

// As in GameTestPanel, the object shared with the rest of the game uses Inject and the opener's
// own parts use Field.
ENGINE_COMPONENT(GameTestPanelOpener, "GameTestPanelOpener") {
    type.Field("panel", &GameTestPanelOpener::panel);
    type.Field("pressArea", &GameTestPanelOpener::pressArea);
    type.Inject("vellmarkConfig", &GameTestPanelOpener::vellmarkConfig);
}

// C++ cannot list an enum's members by itself, so each value is paired with its text by hand. A
// value added to DirPath needs its pair here too.
ENGINE_ENUM(DirPath, "DirPath", {DirPath::Path1, "Path1"}, {DirPath::Path2, "Path2"});

ENGINE_COMPONENT(JumpToDirectory, "JumpToDirectory") {
    type.Field("selectedDirPath", &JumpToDirectory::selectedDirPath);
    type.Field("dirPaths", &JumpToDirectory::dirPaths);
}

// Registered here rather than beside the methods: nothing else pulls those files into a
// program, so their own registrations would be left out of the link.
ENGINE_REGISTER_METHOD(JumpToDirectory, JumpToSelectedDir);
// A type's description lists only fields, so each method needs a line of its own.
ENGINE_REGISTER_METHOD(ProjectFontSetter, UpdateFontType);
ENGINE_REGISTER_METHOD(ProjectFontSetter, PreviousFont);
ENGINE_REGISTER_METHOD(ProjectFontSetter, NextFont);

// The body is empty because no field is listed, but the type still needs the entry to have a
// content name and something for the link line to refer to.
ENGINE_COMPONENT(HapticTest, "HapticTest") {}

// Described as a record instead of a component: a font's ID and its asset kept together as one
// value.
ENGINE_RECORD(VellmarkFont, "VellmarkFont") {
    type.Field("fontID", &VellmarkFont::fontID);
    type.Field("fontAsset", &VellmarkFont::fontAsset);
}

// The texts repeat the enumerators' spelling, but nothing ties them together: rename one and the
// other stays.
ENGINE_ENUM(FontLockedEnum, "FontLockedEnum",
            {FontLockedEnum::FontEditingLocked, "FontEditingLocked"},
            {FontLockedEnum::FontEditingUnlocked, "FontEditingUnlocked"});

// The buttons' worth of behaviour is not here: UpdateFontType, PreviousFont and NextFont are
// registered above, apart from these fields.
ENGINE_COMPONENT(ProjectFontSetter, "ProjectFontSetter") {
    type.Field("selectedFontID", &ProjectFontSetter::selectedFontID);
    type.Field("allFonts", &ProjectFontSetter::allFonts);
    type.Field("textLabelObjects", &ProjectFontSetter::textLabelObjects);
    type.Field("fontEditingLockOption", &ProjectFontSetter::fontEditingLockOption);
    type.Field("fontIndexText", &ProjectFontSetter::fontIndexText);
}

ENGINE_COMPONENT(HandAnimator, "HandAnimator") {
    type.Field("target", &HandAnimator::target);
    // Range applies to the field returned by the Field call before it, so each limit covers one
    // line. The lower bound of 0.01 leaves zero and negative scales out of range, whereas
    // blendSeconds starts at 0 and pressedAngle has no limits.
    type.Field("pressedScale", &HandAnimator::pressedScale).Range(0.01, 10);
    type.Field("pressedAngle", &HandAnimator::pressedAngle);
    type.Field("blendSeconds", &HandAnimator::blendSeconds).Range(0, 10);
}

ENGINE_ENUM(CanvasRenderMode, "CanvasRenderMode",
            {CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
            {CanvasRenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"});

// The fields for both hands are described whatever isWomanHand holds, and likewise
// screenSpaceCamera whatever renderMode holds, because a description belongs to the type and not
// to one instance.
ENGINE_COMPONENT(MouseTrackerHand, "MouseTrackerHand") {
    type.Field("isWomanHand", &MouseTrackerHand::isWomanHand);
    type.Field("disableOnMobile", &MouseTrackerHand::disableOnMobile);
    type.Field("renderMode", &MouseTrackerHand::renderMode);
    type.Field("screenSpaceCamera", &MouseTrackerHand::screenSpaceCamera);
    type.Field("trackerScaleOnScreenSpace", &MouseTrackerHand::trackerScaleOnScreenSpace);
    type.Field("handAnimator", &MouseTrackerHand::handAnimator);
    type.Field("cartoonHand", &MouseTrackerHand::cartoonHand);
    type.Field("womanHand", &MouseTrackerHand::womanHand);
    type.Field("womanHandOnClickTr", &MouseTrackerHand::womanHandOnClickTr);
}

// The two axis switches are separate fields, so content can set both, and nothing in this
// description makes them exclude each other.
ENGINE_COMPONENT(RotatableObjectWithMouse, "RotatableObjectWithMouse") {
    type.Field("isRotatable", &RotatableObjectWithMouse::isRotatable);
    type.Field("rotateOnlyAxisX", &RotatableObjectWithMouse::rotateOnlyAxisX);
    type.Field("rotateOnlyAxisY", &RotatableObjectWithMouse::rotateOnlyAxisY);
    type.Field("rotateSpeed", &RotatableObjectWithMouse::rotateSpeed);
}

ENGINE_COMPONENT(SmoothRotationTracker, "SmoothRotationTracker") {
    type.Field("target", &SmoothRotationTracker::target);
    type.Field("trackRotSpeed", &SmoothRotationTracker::trackRotSpeed);
}

using WheelRotatable = WheelStyleRotatableObjectWithMouse;
// The alias shortens the code only; content still uses the full class name in the string. The link
// line must use the alias as well, so that both macros are given the same identifier.
ENGINE_COMPONENT(WheelRotatable, "WheelStyleRotatableObjectWithMouse") {
    type.Field("gameCam", &WheelRotatable::gameCam);
    type.Field("pivotParent", &WheelRotatable::pivotParent);
    type.Field("systemParent", &WheelRotatable::systemParent);
    type.Field("rotateSpeed", &WheelRotatable::rotateSpeed);
}

// Holds one line for every component, record and enum described above, in the same order, so a new
// description needs its line here too. A program that calls this function also has to link this
// file, which brings in the method registrations above even though they have no line in the list.
void RegisterDevToolsContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(FPSDisplay);
    ENGINE_LINK_CONTENT_TYPE(GameTestPanel);
    ENGINE_LINK_CONTENT_TYPE(GameTestPanelOpener);
    ENGINE_LINK_CONTENT_TYPE(DirPath);
    ENGINE_LINK_CONTENT_TYPE(JumpToDirectory);
    ENGINE_LINK_CONTENT_TYPE(HapticTest);
    ENGINE_LINK_CONTENT_TYPE(VellmarkFont);
    ENGINE_LINK_CONTENT_TYPE(FontLockedEnum);
    ENGINE_LINK_CONTENT_TYPE(ProjectFontSetter);
    ENGINE_LINK_CONTENT_TYPE(HandAnimator);
    ENGINE_LINK_CONTENT_TYPE(CanvasRenderMode);
    ENGINE_LINK_CONTENT_TYPE(MouseTrackerHand);
    ENGINE_LINK_CONTENT_TYPE(RotatableObjectWithMouse);
    ENGINE_LINK_CONTENT_TYPE(SmoothRotationTracker);
    ENGINE_LINK_CONTENT_TYPE(WheelRotatable);
}
