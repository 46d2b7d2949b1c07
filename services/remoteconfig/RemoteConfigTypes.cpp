/*
 * Describes the remote-config records to the content system by tying field names to struct
 * members. The blocks go from the inside out: a level entry, the record that holds the entries,
 * the other option records, the key and value wrappers, and last the component with one field per
 * config area. RegisterRemoteConfigContentTypes then links the same ten types by their C++ names.
 */
#include "services/remoteconfig/RemoteConfigTypes.h"

#include "engine/content/TypeBuilder.h"
#include "services/remoteconfig/RemoteConfigData.h"

namespace Vellmark::RemoteConfig {

using LevelConfigWrapper = RemoteConfigJSONWrapper<LevelConfigRemoteData>;
using SettingsOptionsWrapper = RemoteConfigJSONWrapper<SettingsOptions>;
using InterstitialOptionsWrapper = RemoteConfigJSONWrapper<InterstitialOptions>;
using PopupConfigWrapper = RemoteConfigJSONWrapper<PopupConfig>;

ENGINE_RECORD(RemoteLevelConfig, "RemoteLevelConfig") {
    // Levels are bounded to 0 through 500 here, and levelToLoopFrom in the next record carries the
    // same bounds, so a change to one limit needs the other looked at too.
    type.Field("levelNumber", &RemoteLevelConfig::levelNumber).Range(0, 500);
    type.Field("isEnabled", &RemoteLevelConfig::isEnabled);
}

ENGINE_RECORD(LevelConfigRemoteData, "LevelConfigRemoteData") {
    type.Field("levelConfigs", &LevelConfigRemoteData::levelConfigs);
    type.Field("levelToLoopFrom", &LevelConfigRemoteData::levelToLoopFrom).Range(0, 500);
}

ENGINE_RECORD(SettingsOptions, "SettingsOptions") {
    type.Field("isSoundEnabledOnStart", &SettingsOptions::isSoundEnabledOnStart);
    type.Field("isHapticEnabledOnStart", &SettingsOptions::isHapticEnabledOnStart);
}

ENGINE_RECORD(InterstitialOptions, "InterstitialOptions") {
    type.Field("interPlacement", &InterstitialOptions::interPlacement);
    type.Field("interWinWaitTime", &InterstitialOptions::interWinWaitTime);
}

ENGINE_RECORD(PopupConfig, "PopupConfig") {
    type.Field("rateUsPopupLevel", &PopupConfig::rateUsPopupLevel);
}

// The alias gives the macro and the member pointers a plain identifier, while the string spells
// out the full template name. Each wrapper needs its own block because every instantiation of the
// template is a separate C++ type.
ENGINE_RECORD(LevelConfigWrapper, "RemoteConfigJSONWrapper<LevelConfigRemoteData>") {
    type.Field("key", &LevelConfigWrapper::key);
    type.Field("value", &LevelConfigWrapper::value);
}

ENGINE_RECORD(SettingsOptionsWrapper, "RemoteConfigJSONWrapper<SettingsOptions>") {
    type.Field("key", &SettingsOptionsWrapper::key);
    type.Field("value", &SettingsOptionsWrapper::value);
}

ENGINE_RECORD(InterstitialOptionsWrapper, "RemoteConfigJSONWrapper<InterstitialOptions>") {
    type.Field("key", &InterstitialOptionsWrapper::key);
    type.Field("value", &InterstitialOptionsWrapper::value);
}

ENGINE_RECORD(PopupConfigWrapper, "RemoteConfigJSONWrapper<PopupConfig>") {
    type.Field("key", &PopupConfigWrapper::key);
    type.Field("value", &PopupConfigWrapper::value);
}

ENGINE_COMPONENT(RemoteConfigData, "RemoteConfigData") {
    type.Field("levelConfig", &RemoteConfigData::levelConfig);
    type.Field("settingsOptions", &RemoteConfigData::settingsOptions);
    type.Field("interstitialOptions", &RemoteConfigData::interstitialOptions);
    type.Field("popupOptions", &RemoteConfigData::popupOptions);
}

// A new wrapped record needs an alias, two blocks above and two lines here, one for the record and
// one for its wrapper.
void RegisterRemoteConfigContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(RemoteLevelConfig);
    ENGINE_LINK_CONTENT_TYPE(LevelConfigRemoteData);
    ENGINE_LINK_CONTENT_TYPE(SettingsOptions);
    ENGINE_LINK_CONTENT_TYPE(InterstitialOptions);
    ENGINE_LINK_CONTENT_TYPE(PopupConfig);
    ENGINE_LINK_CONTENT_TYPE(LevelConfigWrapper);
    ENGINE_LINK_CONTENT_TYPE(SettingsOptionsWrapper);
    ENGINE_LINK_CONTENT_TYPE(InterstitialOptionsWrapper);
    ENGINE_LINK_CONTENT_TYPE(PopupConfigWrapper);
    ENGINE_LINK_CONTENT_TYPE(RemoteConfigData);
}

}  // namespace Vellmark::RemoteConfig
