#include <gtest/gtest.h>

#include <cstdlib>

#include "devtools/LevelAnalysis.h"
#include "engine/base/Log.h"

namespace {

std::filesystem::path ContentRoot() {
    const char* dir = std::getenv("GAME_CONTENT_DIR");
    return dir ? dir : "content";
}

std::vector<std::string> ShippedLevels() {
    engine::Runtime runtime;
    PuzzleSession session(runtime, ContentRoot());
    std::vector<engine::content::Error> errors;
    return PuzzleSession::LevelPaths(session.assets(), errors);
}

class AutoplayTest : public ::testing::TestWithParam<std::string> {};

// Every shipped level is won through taps on screen points, and completes exactly once,
// one second of real time after its last tile announced its removal.
TEST_P(AutoplayTest, ClearsTheBoardAndCompletesOnceOneSecondAfterTheLastRemoval) {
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
                             std::string name = std::filesystem::path(info.param).stem().string();
                             return name;
                         });

TEST(LevelListTest, ListsAtLeastOneLevel) {
    EXPECT_FALSE(ShippedLevels().empty());
}

}  // namespace
