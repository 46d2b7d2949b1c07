// RemoteConfigData: the holder of the four remote option records. At creation it moves its
// object to the scene root and reads every record from the SDK once; later remote values are
// picked up only by calling GetRemoteConfigValues() again. Consumers read and may change the
// held records in place; every holder of the component sees the change.
#pragma once

#include "engine/core/Behaviour.h"
#include "services/remoteconfig/RemoteConfigJSONWrapper.h"
#include "services/remoteconfig/RemoteConfigRecords.h"

namespace Vellmark::RemoteConfig {

class RemoteConfigData : public engine::Behaviour {
public:
    void Awake() override;

    // In this order: level, settings, interstitial, pop-up.
    void GetRemoteConfigValues();

    RemoteConfigJSONWrapper<LevelConfigRemoteData> levelConfig;
    RemoteConfigJSONWrapper<SettingsOptions> settingsOptions;
    RemoteConfigJSONWrapper<InterstitialOptions> interstitialOptions;
    RemoteConfigJSONWrapper<PopupConfig> popupOptions;
};

}  // namespace Vellmark::RemoteConfig
