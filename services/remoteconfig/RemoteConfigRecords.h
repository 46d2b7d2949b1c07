// The option records the remote configuration carries, and how each is read from the remote
// JSON text: members matched to fields by exact name, unknown members ignored, fields without
// a member left at their initial values. A member of the wrong type is an error, so that a
// mistyped dashboard entry is noticed instead of half-applied, and so is a number outside its
// field's range (an int past 32 bits, a float past a 32-bit float's largest).
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Vellmark::RemoteConfig {

struct RemoteLevelConfig {
    int levelNumber = 0;  // 1-based
    bool isEnabled = false;
};

struct LevelConfigRemoteData {
    // More entries than this are refused: the level manager walks them at every start.
    static constexpr std::size_t MAX_LEVEL_CONFIGS = 10000;

    std::vector<RemoteLevelConfig> levelConfigs;
    int levelToLoopFrom = 0;  // 1-based

    // `index` is 0-based. The first entry for the level decides; a level without one is enabled.
    bool CheckIsLevelEnabled(int index) const;
};

struct SettingsOptions {
    bool isSoundEnabledOnStart = false;
    bool isHapticEnabledOnStart = false;
};

struct InterstitialOptions {
    std::string interPlacement;
    float interWinWaitTime = 0.0f;
};

struct PopupConfig {
    int rateUsPopupLevel = 0;
};

// Each fills `out` from a JSON value, or returns false with `error` saying which member is
// wrong; `out` may then be partly filled, so callers parse into a fresh record.
bool ReadRecord(const nlohmann::json& j, LevelConfigRemoteData& out, std::string& error);
bool ReadRecord(const nlohmann::json& j, SettingsOptions& out, std::string& error);
bool ReadRecord(const nlohmann::json& j, InterstitialOptions& out, std::string& error);
bool ReadRecord(const nlohmann::json& j, PopupConfig& out, std::string& error);

}  // namespace Vellmark::RemoteConfig
