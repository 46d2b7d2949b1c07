// How the game and the tools set the SDK stand-in up: remote values from the file, reports to
// the analytics file and to the engine log.
#pragma once

#include <filesystem>
#include <string>

namespace Vellmark::Sdk {

inline constexpr const char* REMOTE_CONFIG_FILE = "remote-config.json";
inline constexpr const char* ANALYTICS_FILE = "analytics.jsonl";

// Resets PublisherSdk::I(), loads its remote values from `remoteConfigOverride` (when not
// empty) or `saveDir`/remote-config.json, and adds a file sink on `saveDir`/analytics.jsonl
// and a log sink. A file that cannot be used is reported once as a warning and the game
// runs on its defaults; a missing default file is no error, a missing override is. Returns
// the session id written into every line of the analytics file.
std::string ConfigureFromSaveDir(const std::filesystem::path& saveDir,
                                 const std::filesystem::path& remoteConfigOverride = {});

// 32 hex digits, new for every call.
std::string MakeSessionId();

}  // namespace Vellmark::Sdk
