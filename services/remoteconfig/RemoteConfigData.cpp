/*
 * Refreshes the four option records independently: one whose key is missing or whose text does not
 * parse stays as it was, and the next is still read.
 */
#include "services/remoteconfig/RemoteConfigData.h"

#include "engine/core/Transform.h"

namespace Vellmark::RemoteConfig {

void RemoteConfigData::Awake() {
    transform()->SetParent(nullptr);
    GetRemoteConfigValues();
}

void RemoteConfigData::GetRemoteConfigValues() {
    levelConfig.GetRemoteValue();
    settingsOptions.GetRemoteValue();
    interstitialOptions.GetRemoteValue();
    popupOptions.GetRemoteValue();
}

}  // namespace Vellmark::RemoteConfig
