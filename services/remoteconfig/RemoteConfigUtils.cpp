#include "services/remoteconfig/RemoteConfigUtils.h"

#include "engine/base/Log.h"
#include "services/json/JsonLimits.h"

namespace Vellmark::RemoteConfig {

namespace {

// The SDK stand-in bounds the file it reads; a real SDK hands over whatever the server sent.
// A record is three levels deep at most (the level record, its list, an entry).
constexpr BoundedJson::JsonLimits VALUE_LIMITS{1024 * 1024, 32, 64 * 1024};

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
    if (BoundedJson::JsonFault fault = BoundedJson::CheckJson(text, VALUE_LIMITS)) {
        error = fault.Describe("the value");
        return false;
    }
    out = nlohmann::json::parse(text);  // checked above: it cannot throw
    return true;
}

void RemoteConfigUtils::WarnBadValue(const std::string& key, const std::string& error) {
    engine::Log::Warning("remote config " + Sdk::PublisherSdk::I().RemoteSource() + ": key '" +
                         key + "': " + error + "; keeping the record as it was");
}

}  // namespace Vellmark::RemoteConfig
