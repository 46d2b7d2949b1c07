// RemoteConfigUtils: remote values read from the SDK, as records parsed from JSON text or as
// single typed values with the caller's default.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "services/remoteconfig/RemoteConfigRecords.h"
#include "services/sdk/PublisherSdk.h"

namespace Vellmark::RemoteConfig {

class RemoteConfigUtils {
public:
    // The record parsed from the text under `key`. `keyExists` tells whether the SDK has the
    // key at all. A present text that is not JSON, or JSON that does not fit T, gives nothing
    // and a warning naming the remote file, the key and the fault.
    template <class T>
    static std::optional<T> GetRemoteJSONValue(const std::string& key, bool& keyExists) {
        std::optional<std::string> text = Sdk::PublisherSdk::I().GetRemoteString(key);
        keyExists = text.has_value();
        if (!text) return std::nullopt;
        std::string error;
        T record;
        if (ParseJson(
                *text, [&](const nlohmann::json& j) { return ReadRecord(j, record, error); },
                error)) {
            return record;
        }
        WarnBadValue(key, error);
        return std::nullopt;
    }

    template <class T>
    static std::optional<T> GetRemoteJSONValue(const std::string& key) {
        bool keyExists = false;
        return GetRemoteJSONValue<T>(key, keyExists);
    }

    static int GetRemoteIntValue(const std::string& key, int def);
    static float GetRemoteFloatValue(const std::string& key, float def);
    static bool GetRemoteBoolValue(const std::string& key, bool def);

private:
    template <class Read>
    static bool ParseJson(const std::string& text, Read read, std::string& error) {
        nlohmann::json parsed;
        if (!Parse(text, parsed, error)) return false;
        return read(parsed);
    }
    static bool Parse(const std::string& text, nlohmann::json& out, std::string& error);
    static void WarnBadValue(const std::string& key, const std::string& error);
};

}  // namespace Vellmark::RemoteConfig
