/*
 * Describes the feedback layer's enums, records, assets and components to content loading, tying
 * each content name to a C++ member. The descriptions run from the inside out: an enum or record
 * comes before the asset or component that holds it, as HapticData does before HapticSettings and
 * HapticManager. RegisterFeedbackContentTypes then makes the game's sounds and links every type
 * described here. The quoted strings are the spelling content uses, so changing one means changing
 * the content with it, while a C++ member can be renamed freely.
 */
#include "feedback/FeedbackTypes.h"

#include "engine/content/TypeBuilder.h"
#include "feedback/GameSounds.h"
#include "feedback/HapticManager.h"
#include "feedback/SFXManager.h"
#include "feedback/SoundConfig.h"
#include "feedback/SoundFeedback.h"
#include "feedback/VFXManager.h"
#include "feedback/VmVfx.h"

using HapticTypes = engine::haptics::HapticTypes;
using HapticData = VellmarkHapticManager::HapticData;
using LockedEnum = VellmarkHapticManager::HapticData::LockedEnum;
using HapticSettings = VellmarkHapticManager::HapticSettings;
using HapticManager = VellmarkHapticManager::HapticManager;
using AudioClipInfo = Vellmark::SO::AudioClipInfo;
using SoundConfig = Vellmark::SO::SoundConfig;
using KeyCode = engine::Key;

// HapticManager hands the chosen value unchanged to the device's PlayPreset, so the name picked in
// content decides directly which preset is played.
ENGINE_ENUM(HapticTypes, "HapticTypes", {HapticTypes::None, "None"},
            {HapticTypes::Selection, "Selection"}, {HapticTypes::Success, "Success"},
            {HapticTypes::Warning, "Warning"}, {HapticTypes::Failure, "Failure"},
            {HapticTypes::LightImpact, "LightImpact"}, {HapticTypes::MediumImpact, "MediumImpact"},
            {HapticTypes::HeavyImpact, "HeavyImpact"}, {HapticTypes::RigidImpact, "RigidImpact"},
            {HapticTypes::SoftImpact, "SoftImpact"});
// Described only so that content can carry the field; HapticManager does not read it.
ENGINE_ENUM(LockedEnum, "LockedEnum", {LockedEnum::Locked, "Locked"},
            {LockedEnum::Unlocked, "Unlocked"});

// Which fields matter depends on isContinuousHaptic: when true, HapticManager uses the amplitude,
// frequency and duration and ignores hapticType; when false, only hapticType counts. hapticName is
// the key for requests, and the first entry that matches is taken, so a later entry with the same
// name is not reached.
ENGINE_RECORD(HapticData, "HapticData") {
    type.Field("hapticName", &HapticData::hapticName);
    type.Field("hapticType", &HapticData::hapticType);
    type.Field("isContinuousHaptic", &HapticData::isContinuousHaptic);
    type.Field("continuousHapticAmplitude", &HapticData::continuousHapticAmplitude);
    type.Field("continuousHapticFrequency", &HapticData::continuousHapticFrequency);
    type.Field("continuousHapticDuration", &HapticData::continuousHapticDuration);
    type.Field("lockedEnum", &HapticData::lockedEnum);
}

ENGINE_ASSET(HapticSettings, "HapticSettings") {
    // Seconds of game time between presets, compared with a sum of frame deltas. A value of 0
    // reopens the gate at the next Update.
    type.Field("hapticPermissionPeriod", &HapticSettings::hapticPermissionPeriod);
    type.Field("hapticData", &HapticSettings::hapticData);
}

// Only the settings and the master switch are open to content; the gate, its timer and the
// continuous flag are private running state.
ENGINE_COMPONENT(HapticManager, "HapticManager") {
    type.Field("hapticSettings", &HapticManager::hapticSettings);
    type.Field("isHapticOn", &HapticManager::isHapticOn);
}

// The keys a sound can be bound to, by their usual names.
ENGINE_ENUM(KeyCode, "KeyCode", {KeyCode::None, "None"}, {KeyCode::Space, "Space"},
            {KeyCode::Num0, "Alpha0"}, {KeyCode::Num1, "Alpha1"}, {KeyCode::Num2, "Alpha2"},
            {KeyCode::Num3, "Alpha3"}, {KeyCode::Num4, "Alpha4"}, {KeyCode::Num5, "Alpha5"},
            {KeyCode::Num6, "Alpha6"}, {KeyCode::Num7, "Alpha7"}, {KeyCode::Num8, "Alpha8"},
            {KeyCode::Num9, "Alpha9"}, {KeyCode::A, "A"}, {KeyCode::B, "B"}, {KeyCode::C, "C"},
            {KeyCode::D, "D"}, {KeyCode::E, "E"}, {KeyCode::F, "F"}, {KeyCode::G, "G"},
            {KeyCode::H, "H"}, {KeyCode::I, "I"}, {KeyCode::J, "J"}, {KeyCode::K, "K"},
            {KeyCode::L, "L"}, {KeyCode::M, "M"}, {KeyCode::N, "N"}, {KeyCode::O, "O"},
            {KeyCode::P, "P"}, {KeyCode::Q, "Q"}, {KeyCode::R, "R"}, {KeyCode::S, "S"},
            {KeyCode::T, "T"}, {KeyCode::U, "U"}, {KeyCode::V, "V"}, {KeyCode::W, "W"},
            {KeyCode::X, "X"}, {KeyCode::Y, "Y"}, {KeyCode::Z, "Z"}, {KeyCode::F1, "F1"},
            {KeyCode::F2, "F2"}, {KeyCode::F3, "F3"}, {KeyCode::F4, "F4"}, {KeyCode::F5, "F5"},
            {KeyCode::F6, "F6"}, {KeyCode::F7, "F7"}, {KeyCode::F8, "F8"}, {KeyCode::F9, "F9"},
            {KeyCode::F10, "F10"}, {KeyCode::F11, "F11"}, {KeyCode::F12, "F12"});

ENGINE_RECORD(AudioClipInfo, "AudioClipInfo") {
    type.Field("soundName", &AudioClipInfo::soundName);
    // The range runs from silence to full volume, and the member's own default of 1 sits at its
    // upper end.
    type.Field("volume", &AudioClipInfo::volume).Range(0, 1);
    type.Field("keyCode", &AudioClipInfo::keyCode);
    // Content gives a clip by name, such as "TileSlide", which is why the clips have to be in the
    // library before a sound list is loaded.
    type.Field("audioClip", &AudioClipInfo::audioClip);
}

ENGINE_ASSET(SoundConfig, "SoundConfig") {
    type.Field("allSounds", &SoundConfig::allSounds);
    type.Field("debugKeysEnabled", &SoundConfig::debugKeysEnabled);
}

ENGINE_COMPONENT(SFXManager, "SFXManager") {
    type.Field("audioListenerTr", &SFXManager::audioListenerTr);
    type.Field("soundConfig", &SFXManager::soundConfig);
}

// The body is empty because the component has no fields to set from content, but it still needs a
// description to be known there by name.
ENGINE_COMPONENT(SoundFeedback, "SoundFeedback") {}

ENGINE_RECORD(VmVfx, "VmVfx") {
    type.Field("vfxId", &VmVfx::vfxId);
    type.Field("useCustomScale", &VmVfx::useCustomScale);
    type.Field("vfxSpawnScale", &VmVfx::vfxSpawnScale);
    type.Field("vfxTemplate", &VmVfx::vfxTemplate);
}

ENGINE_COMPONENT(VFXManager, "VFXManager") {
    // Each element is a VmVfx record as described above, so a new field there becomes available in
    // this list without a change here.
    type.Field("vfxList", &VFXManager::vfxList);
}

// Call this before loading content that uses these types. Calling it again makes no second set of
// sounds, since RegisterGameSounds returns early once its button click is in the library.
void RegisterFeedbackContentTypes() {
    GameSounds::RegisterGameSounds();  // the sound list names these clips

    // One link for each description above, in the same order. A new type needs both, so keep the
    // two lists in step.
    ENGINE_LINK_CONTENT_TYPE(HapticTypes);
    ENGINE_LINK_CONTENT_TYPE(LockedEnum);
    ENGINE_LINK_CONTENT_TYPE(HapticData);
    ENGINE_LINK_CONTENT_TYPE(HapticSettings);
    ENGINE_LINK_CONTENT_TYPE(HapticManager);
    ENGINE_LINK_CONTENT_TYPE(KeyCode);
    ENGINE_LINK_CONTENT_TYPE(AudioClipInfo);
    ENGINE_LINK_CONTENT_TYPE(SoundConfig);
    ENGINE_LINK_CONTENT_TYPE(SFXManager);
    ENGINE_LINK_CONTENT_TYPE(SoundFeedback);
    ENGINE_LINK_CONTENT_TYPE(VmVfx);
    ENGINE_LINK_CONTENT_TYPE(VFXManager);
}
