// Every shipped level, played by the game's own autoplay through taps on screen points.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/game/GameContentTypes.h"
#include "devtools/LevelAnalysis.h"
#include "engine/base/Log.h"
#include "flow/LevelConfig.h"

namespace {

constexpr const char* kNoLevel = "no level found";

std::filesystem::path ContentRoot() {
    const char* dir = std::getenv("GAME_CONTENT_DIR");
    return dir ? dir : GAME_CONTENT_DIR;
}

// Never empty: a list that does not load gives one case that fails and says why, where an
// empty list would quietly leave the suite without a single case.
std::vector<std::string> ShippedLevels() {
    RegisterGameContentTypes();
    engine::content::AssetDatabase assets(ContentRoot());
    std::vector<engine::content::Error> errors;
    std::vector<std::string> levels = Vellmark::SO::LevelConfig::Paths(assets, errors);
    if (levels.empty()) levels.push_back(kNoLevel);
    return levels;
}

class AutoplayTest : public ::testing::TestWithParam<std::string> {};

// Every shipped level is won, and completes exactly once, one second of real time after
// its last tile announced its removal.
TEST_P(AutoplayTest, ClearsTheBoardAndCompletesOnceOneSecondAfterTheLastRemoval) {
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
