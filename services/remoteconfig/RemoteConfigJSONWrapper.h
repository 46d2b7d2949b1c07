// RemoteConfigJSONWrapper<T>: a remote key and the record in use under it. The record is the
// authored default until GetRemoteValue() finds the key and replaces it with the remote one.
#pragma once

#include <string>

#include "engine/base/Log.h"
#include "services/remoteconfig/RemoteConfigUtils.h"

namespace Vellmark::RemoteConfig {

template <class T>
struct RemoteConfigJSONWrapper {
    std::string key;
    T value;

    // Logs the key followed by True or False. A present key whose text does not parse as a T
    // keeps the record (RemoteConfigUtils has logged why).
    void GetRemoteValue() {
        bool keyExists = false;
        std::optional<T> remote = RemoteConfigUtils::GetRemoteJSONValue<T>(key, keyExists);
        engine::Log::Info(key + (keyExists ? "True" : "False"));
        if (keyExists && remote) value = std::move(*remote);
    }
};

}  // namespace Vellmark::RemoteConfig
