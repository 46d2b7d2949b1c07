#include "feedback/FeedbackTypes.h"

#include "engine/content/TypeBuilder.h"
#include "feedback/HapticManager.h"

using HapticTypes = engine::haptics::HapticTypes;
using HapticData = VellmarkHapticManager::HapticData;
using LockedEnum = VellmarkHapticManager::HapticData::LockedEnum;
using HapticSettings = VellmarkHapticManager::HapticSettings;
using HapticManager = VellmarkHapticManager::HapticManager;

ENGINE_ENUM(HapticTypes, "HapticTypes", {HapticTypes::None, "None"},
            {HapticTypes::Selection, "Selection"}, {HapticTypes::Success, "Success"},
            {HapticTypes::Warning, "Warning"}, {HapticTypes::Failure, "Failure"},
            {HapticTypes::LightImpact, "LightImpact"}, {HapticTypes::MediumImpact, "MediumImpact"},
            {HapticTypes::HeavyImpact, "HeavyImpact"}, {HapticTypes::RigidImpact, "RigidImpact"},
            {HapticTypes::SoftImpact, "SoftImpact"});
ENGINE_ENUM(LockedEnum, "LockedEnum", {LockedEnum::Locked, "Locked"},
            {LockedEnum::Unlocked, "Unlocked"});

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
    type.Field("hapticPermissionPeriod", &HapticSettings::hapticPermissionPeriod);
    type.Field("hapticData", &HapticSettings::hapticData);
}

ENGINE_COMPONENT(HapticManager, "HapticManager") {
    type.Field("hapticSettings", &HapticManager::hapticSettings);
    type.Field("isHapticOn", &HapticManager::isHapticOn);
}

void RegisterFeedbackContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(HapticTypes);
    ENGINE_LINK_CONTENT_TYPE(LockedEnum);
    ENGINE_LINK_CONTENT_TYPE(HapticData);
    ENGINE_LINK_CONTENT_TYPE(HapticSettings);
    ENGINE_LINK_CONTENT_TYPE(HapticManager);
}
