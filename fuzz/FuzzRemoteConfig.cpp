// The remote configuration: the input is remote-config.json; every value it gives is read as
// each of the four records, as the game's holder reads them at start.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "services/remoteconfig/RemoteConfigUtils.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/RemoteValues.h"

namespace {

using namespace Vellmark::RemoteConfig;

void ReadAsEveryRecord(const std::string& key) {
    RemoteConfigUtils::GetRemoteJSONValue<LevelConfigRemoteData>(key);
    RemoteConfigUtils::GetRemoteJSONValue<SettingsOptions>(key);
    RemoteConfigUtils::GetRemoteJSONValue<InterstitialOptions>(key);
    RemoteConfigUtils::GetRemoteJSONValue<PopupConfig>(key);
    RemoteConfigUtils::GetRemoteIntValue(key, 0);
    RemoteConfigUtils::GetRemoteFloatValue(key, 0.0f);
    RemoteConfigUtils::GetRemoteBoolValue(key, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ScopedLogCapture quiet;  // warnings are expected; kept off the terminal
    std::string error;
    Vellmark::Sdk::RemoteValueMap values = Vellmark::Sdk::ParseRemoteValues(
        std::string(reinterpret_cast<const char*>(data), size), "remote-config.json", error);
    Vellmark::Sdk::PublisherSdk::I().SetRemoteValues(values);
    for (const auto& entry : values)
        ReadAsEveryRecord(entry.first);
    Vellmark::Sdk::PublisherSdk::I().SetRemoteValues({});
    return 0;
}
