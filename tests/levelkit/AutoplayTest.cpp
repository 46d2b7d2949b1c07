// Every shipped level, played by the game's own autoplay through taps on screen points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "flow/LevelConfig.h"
#include "levelkit/LevelAnalysis.h"

namespace {

constexpr const char* kNoLevel = "no level found";

std::filesystem::path ContentRoot() {
    const char* dir = std::getenv("GAME_CONTENT_DIR");
    return dir ? dir : GAME_CONTENT_DIR;
}

// The list's level templates, read from the list and level data files as plain JSON: every
// case of this program starts by making the list, and loading the list asset would parse
// every level's template each time. Never empty: a list that does not read gives one case
// that fails and says why, where an empty list would quietly leave the suite without a case.
std::vector<std::string> ShippedLevels() {
    auto read = [](const std::string& path) {
        std::ifstream in(ContentRoot() / path);
        return nlohmann::json::parse(in, nullptr, false);
    };
    std::vector<std::string> levels;
    nlohmann::json list = read(Vellmark::SO::LevelConfig::kPath);
    if (list.is_object() && list["LevelSOList"].is_array()) {
        for (const auto& entry : list["LevelSOList"]) {
            if (!entry.is_object() || !entry["asset"].is_string()) continue;
            nlohmann::json data = read(entry["asset"].get<std::string>());
            if (data.is_object() && data["levelTemplate"].is_object() &&
                data["levelTemplate"]["asset"].is_string())
                levels.push_back(data["levelTemplate"]["asset"].get<std::string>());
        }
    }
    if (levels.empty()) levels.push_back(kNoLevel);
    return levels;
}

class AutoplayTest : public ::testing::TestWithParam<std::string> {};

// Every shipped level is won, and completes exactly once, one second of real time after
// its last tile announced its removal.
TEST_P(AutoplayTest, ClearsTheBoardAndCompletesOnceOneSecondAfterTheLastRemoval) {
    RegisterGameContentTypes();
    ASSERT_NE(GetParam(), kNoLevel)
        << "no level in " << ContentRoot() << "/" << Vellmark::SO::LevelConfig::kPath;
    engine::ScopedLogCapture log;  // keeps the game's own info lines out of the test output
    AutoplayResult result = AutoplayLevel(ContentRoot(), GetParam());
    ASSERT_TRUE(result.won) << result.failure;
    EXPECT_EQ(result.completions, 1);
    // The delayed call fires in the first frame at or after 1 s.
    EXPECT_GE(result.completionDelay, 1.0 - 1e-6);
    EXPECT_LT(result.completionDelay, 1.0 + 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoplayTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) {
                             if (info.param == kNoLevel) return std::string("NoLevelFound");
                             return std::filesystem::path(info.param).stem().string();
                         });

}  // namespace
