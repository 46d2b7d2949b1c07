/*
 * Prepares the one PublisherSdk instance for a run: old state is cleared, remote values are
 * loaded, then the file sink and the log sink are added. The clearing has to come first, since it
 * also drops values and sinks; without it a second call would leave two pairs of sinks and write
 * each report twice.
 */
#include "services/sdk/SdkSetup.h"

#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

#include "engine/base/Log.h"
#include "services/sdk/JsonLinesFileSink.h"
#include "services/sdk/LogSink.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/RemoteValues.h"

namespace Vellmark::Sdk {

namespace {

std::filesystem::path RemoteConfigPath(const std::filesystem::path& saveDir,
                                       const std::filesystem::path& remoteConfigOverride) {
    return remoteConfigOverride.empty() ? saveDir / REMOTE_CONFIG_FILE : remoteConfigOverride;
}

RemoteValueMap LoadOrWarn(const std::filesystem::path& path,
                          const std::filesystem::path& remoteConfigOverride) {
    std::error_code ignored;
    // LoadRemoteValues is silent about a missing file, so a missing override has to be caught
    // here. With the error_code overload, exists answers false instead of throwing.
    if (!remoteConfigOverride.empty() && !std::filesystem::exists(path, ignored)) {
        engine::Log::Warning("remote config " + path.string() +
                             ": no such file; running on the defaults");
        return {};
    }
    std::string error;
    RemoteValueMap values = LoadRemoteValues(path, error);
    if (!error.empty()) {
        // `error` already names the file, so the path is not added again.
        engine::Log::Warning("remote config " + error + "; running on the defaults");
    }
    return values;
}

}  // namespace

std::string MakeSessionId() {
    std::random_device source;
    std::string id;
    for (int part = 0; part < 4; ++part) {
        // Eight digits and the closing zero. %08x keeps leading zeros, so four parts make 32
        // digits whatever the numbers are.
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(source()));
        id += hex;
    }
    return id;
}

std::string ConfigureFromSaveDir(const std::filesystem::path& saveDir,
                                 const std::filesystem::path& remoteConfigOverride) {
    PublisherSdk& sdk = PublisherSdk::I();
    sdk.Reset();
    const std::filesystem::path remote = RemoteConfigPath(saveDir, remoteConfigOverride);
    // The source is set even when loading failed and the values are empty.
    sdk.SetRemoteValues(LoadOrWarn(remote, remoteConfigOverride), remote.string());
    std::string session = MakeSessionId();
    sdk.AddSink(std::make_unique<JsonLinesFileSink>(saveDir / ANALYTICS_FILE, session));
    sdk.AddSink(std::make_unique<LogSink>());
    return session;
}

}  // namespace Vellmark::Sdk
