#include "services/remoteconfig/RemoteConfigUtils.h"

#include "engine/base/Log.h"

namespace Vellmark::RemoteConfig {

namespace {

// The SDK stand-in bounds the file it reads; a real SDK hands over whatever the server sent.
constexpr std::size_t MAX_VALUE_BYTES = 1024 * 1024;

}  // namespace

int RemoteConfigUtils::GetRemoteIntValue(const std::string& key, int def) {
    return Sdk::PublisherSdk::I().GetRemoteInt(key, def);
}

float RemoteConfigUtils::GetRemoteFloatValue(const std::string& key, float def) {
    return Sdk::PublisherSdk::I().GetRemoteFloat(key, def);
}

bool RemoteConfigUtils::GetRemoteBoolValue(const std::string& key, bool def) {
    return Sdk::PublisherSdk::I().GetRemoteBool(key, def);
}

bool RemoteConfigUtils::Parse(const std::string& text, nlohmann::json& out, std::string& error) {
    if (text.size() > MAX_VALUE_BYTES) {
        error = "longer than " + std::to_string(MAX_VALUE_BYTES) + " bytes";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& fault) {
        error = fault.what();
        return false;
    }
}

void RemoteConfigUtils::WarnBadValue(const std::string& key, const std::string& error) {
    engine::Log::Warning("remote config key '" + key + "' is not valid JSON for its record (" +
                         error + "); keeping the record as it was");
}

}  // namespace Vellmark::RemoteConfig
