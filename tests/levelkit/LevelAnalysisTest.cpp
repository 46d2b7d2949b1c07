// The level checker's analysis on small boards written for it: one that clears, one whose
// two planks slide into each other, and one with a plank nothing holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/game/GameContentTypes.h"
#include "core/Keys.h"
#include "engine/base/Log.h"
#include "engine/content/AssetDatabase.h"
#include "levelkit/LevelAnalysis.h"
#include "services/save/SaveManager.h"
#include "tests/services/sdk/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

fs::path ShippedContent() {
    const char* dir = std::getenv("GAME_CONTENT_DIR");
    return dir ? dir : GAME_CONTENT_DIR;
}

std::string Plank(const std::string& name, float x, float y, bool slidesLeft = false) {
    std::string overrides = slidesLeft ? R"(, "overrides": {":TileController.moveDirection": )"
                                         R"("Left", "Checker:FrontChecker.direction": "Right"})"
                                       : "";
    return R"({"instance": "templates/Plank2.json", "name": ")" + name + R"(", "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) + ", 0]" + overrides + "}";
}

std::string Screw(const std::string& name, float x, float y) {
    return R"({"instance": "templates/Screw.json", "name": ")" + name + R"(", "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) + ", 0]}";
}

struct BoardCase {
    const char* name;
    std::vector<std::string> pieces;
    bool clearable;
    std::string fault;  // a part of the first fault, or empty for none
    bool autoplayWins;
};

void PrintTo(const BoardCase& c, std::ostream* out) {
    *out << c.name;
}

const BoardCase kBoards[] = {
    {"TwoPlanksSideBySide",
     {Plank("Tile A", 0, 2), Screw("Screw A", 0, 2), Plank("Tile B", 0, -2),
      Screw("Screw B", 0, -2)},
     true,
     "",
     true},
    {"PlanksSlidingIntoEachOther",
     {Plank("Tile A", -1.5f, 0), Screw("Screw A", -1.5f, 0), Plank("Tile B", 1.5f, 0, true),
      Screw("Screw B", 1.5f, 0)},
     false,
     "tiles that can never leave: Tile A, Tile B",
     false},
    {"PlankHeldByNothing",
     {Plank("Tile A", 0, 2), Screw("Screw A", 0, 2), Plank("Tile B", 0, -2)},
     true,  // in thought it could leave; in play nothing ever tells it to look
     "tile 'Tile B' is held by no screw and blocked by nothing",
     false},
};

void WriteBoard(const fs::path& file, const BoardCase& c) {
    std::string pieces;
    for (const std::string& p : c.pieces)
        pieces += (pieces.empty() ? "" : ", ") + p;
    std::ofstream(file)
        << R"({"kind": "template", "objects": [{"name": "Test", "components": [{"type": "BoardModel"}], "children": [)"
           R"({"instance": "templates/Board.json"}, {"name": "Layer 0", "position": [0, 0, -0.27],)"
           R"( "children": [)"
        << pieces << "]}]}]}";
}

class LevelAnalysisTest : public ::testing::TestWithParam<BoardCase> {
protected:
    void SetUp() override {
        RegisterGameContentTypes();
        fs::copy(ShippedContent(), root, fs::copy_options::recursive);
        WriteBoard(root / "levels/Test.json", GetParam());
    }

    engine::ScopedLogCapture quiet;
    Vellmark::Sdk::Testing::ScratchDir scratch;  // the test's own, however many run at once
    fs::path root = scratch.Path();
};

TEST_P(LevelAnalysisTest, FindsWhetherTheBoardClearsAndWhy) {
    const BoardCase& c = GetParam();
    LevelReport report = AnalyzeLevel(root, "levels/Test.json");
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    EXPECT_EQ(report.clearable, c.clearable) << FormatReport(report);
    if (c.fault.empty()) {
        EXPECT_TRUE(report.faults.empty()) << FormatReport(report);
    } else {
        ASSERT_FALSE(report.faults.empty()) << FormatReport(report);
        EXPECT_NE(report.faults.front().find(c.fault), std::string::npos) << FormatReport(report);
    }
}

// The game's autoplay wins a board without faults that clears, and no other.
TEST_P(LevelAnalysisTest, AutoplayWinsOnlyAFaultlessBoardThatClears) {
    const BoardCase& c = GetParam();
    AutoplayResult result = AutoplayLevel(root, "levels/Test.json", 20.0f);
    EXPECT_EQ(result.won, c.autoplayWins) << result.failure;
}

// A developer running the checker must not lose their progress in the game to it, nor have
// their progress decide what the checker plays.
TEST_P(LevelAnalysisTest, PlayingALevelLeavesThePlayersProgressAlone) {
    namespace Save = Vellmark::SaveManager;
    Save::SaveManager::UseStore(root / "player.json");
    Save::SaveManager::SaveValue<int32_t>(Keys::CURRENT_LEVEL, 3);
    Save::SaveManager::SaveValue<int32_t>(Keys::PLAYED_LEVEL_COUNT, 7);
    AutoplayLevel(root, "levels/Test.json", 20.0f);
    Save::SaveManager::UseStore(root / "player.json");
    EXPECT_EQ(Save::SaveManager::LoadValue<int32_t>(Keys::CURRENT_LEVEL, 0), 3);
    EXPECT_EQ(Save::SaveManager::LoadValue<int32_t>(Keys::PLAYED_LEVEL_COUNT, 0), 7);
}

// A run over many levels reads the shared content once: from the second analysis on, only the
// level's own file is read (and the small build list each runtime registers), and a level rewritten
// between two analyses (as the generator does) is read as it is now.
TEST(LevelAnalysisSharedContentTest, ReadsOnlyEachLevelsOwnFileAfterTheFirst) {
    engine::ScopedLogCapture quiet;
    Vellmark::Sdk::Testing::ScratchDir scratch;
    const fs::path root = scratch.Path();
    RegisterGameContentTypes();
    fs::copy(ShippedContent(), root, fs::copy_options::recursive);
    AnalysisContent content(root);
    for (int round = 0; round < 2; ++round)
        for (const BoardCase& c : kBoards) {
            SCOPED_TRACE(std::string(c.name) + (round ? ", again" : ""));
            WriteBoard(root / "levels/Test.json", c);
            const size_t before = content.assets().fileReads();
            LevelReport report = AnalyzeLevel(content, "levels/Test.json");
            ASSERT_TRUE(report.errors.empty()) << report.errors.front();
            EXPECT_EQ(report.clearable, c.clearable) << FormatReport(report);
            EXPECT_EQ(report.faults.empty(), c.fault.empty()) << FormatReport(report);
            if (round > 0 || &c != &kBoards[0]) {
                EXPECT_EQ(content.assets().fileReads() - before, 2u) << "the level and build.json";
            }
            EXPECT_EQ(AutoplayLevel(content, "levels/Test.json", 20.0f).won, c.autoplayWins);
        }
}

INSTANTIATE_TEST_SUITE_P(Boards, LevelAnalysisTest, ::testing::ValuesIn(kBoards),
                         [](const auto& info) { return std::string(info.param.name); });

// A level whose root carries no board model does not count as loaded: its screws and planks
// would never hear a plank leave.
// A level file written before boards carried their model still plays: the level gets one.
TEST(LevelAnalysisWithoutBoard, ALevelWhoseRootHasNoBoardModelGetsOneAndPlays) {
    RegisterGameContentTypes();
    engine::ScopedLogCapture quiet;
    Vellmark::Sdk::Testing::ScratchDir scratch;
    const fs::path root = scratch.Path();
    fs::copy(ShippedContent(), root, fs::copy_options::recursive);
    std::ofstream(root / "levels/Bare.json")
        << R"({"kind": "template", "objects": [{"name": "Bare", "children": [)"
        << Plank("Tile A", 0, 2) << ", " << Screw("Screw A", 0, 2) << ", " << Plank("Tile B", 0, -2)
        << ", " << Screw("Screw B", 0, -2) << "]}]}";
    LevelReport report = AnalyzeLevel(root, "levels/Bare.json");
    ASSERT_TRUE(report.errors.empty()) << FormatReport(report);
    EXPECT_EQ(report.screws, 2);
    EXPECT_EQ(report.tiles, 2);
    EXPECT_TRUE(report.clearable) << FormatReport(report);
    AutoplayResult play = AutoplayLevel(root, "levels/Bare.json", 20.0f);
    EXPECT_TRUE(play.won) << play.failure;
    EXPECT_EQ(play.taps, 2);
}

}  // namespace
