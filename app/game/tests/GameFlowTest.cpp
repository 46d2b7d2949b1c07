// The game without a window: the autoplay wins level after level and presses the won panel's
// button to go on,
// taps on the picture reach the screw under them, the report counts what a player did and
// what is left on the board, progress survives a restart, and a remote configuration read
// from the save directory decides which levels come and where the loop goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game/GameApp.h"
#include "app/game/tests/ShippedContentCopy.h"
#include "core/Keys.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GameSceneContext.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "puzzle/Autoplay.h"
#include "puzzle/BoardModel.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"
#include "services/save/SaveManager.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/SdkSetup.h"

namespace vellmark {
namespace {

namespace fs = std::filesystem;

// The shipped content with a level list of our own: the first level twice.
class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = std::make_unique<testing::ShippedContentCopy>("flow");
        root = content->root();
        content->WriteLevelList({"Level01", "Level01"});
        Restart();
    }
    // A new store opened on the same file, and the SDK set up from the folder, as at start.
    void Restart() {
        app.reset();
        Vellmark::SaveManager::SaveManager::UseStore(root / "save.json");
        Vellmark::Sdk::ConfigureFromSaveDir(root);
    }
    void TearDown() override {
        app.reset();
        Vellmark::Sdk::PublisherSdk::I().Reset();
        content.reset();
    }

    std::string Make(int level = 0) {
        GameAppSetup setup;
        setup.content = root;
        setup.level = level;
        std::string error;
        app = GameApp::Create(std::move(setup), &error);
        return error;
    }
    std::string Label() {
        auto* ui = app->runtime().scenes().FindObjectOfType<Managers::UIManager>();
        return ui->levelNumberText.Get()->text();
    }
    // Frames until the level is won; returns false after a minute of game time.
    bool PlayToWin() {
        int before = app->watch().levelsWon();
        for (int f = 0; f < 3600; ++f) {
            app->Frame();
            if (app->watch().levelsWon() > before) return true;
        }
        return false;
    }
    // Frames until the next level is on the board; false after ten seconds of game time.
    bool NextLevelComes() {
        int before = app->watch().levelsLoaded();
        for (int f = 0; f < 600; ++f) {
            app->Frame();
            if (app->watch().levelsLoaded() > before) return true;
        }
        return false;
    }
    std::vector<ScrewController*> Screws() {
        return app->runtime().scenes().FindObjectsOfType<ScrewController>();
    }

    engine::ScopedLogCapture quiet;
    std::unique_ptr<testing::ShippedContentCopy> content;
    fs::path root;
    std::unique_ptr<GameApp> app;
};

TEST_F(GameFlowTest, AutoplayWinsLevelAfterLevelAndTheListLoops) {
    ASSERT_EQ(Make(1), "");
    EXPECT_EQ(Label(), "Level 1");
    app->SetAutoplay(true);
    ASSERT_TRUE(PlayToWin());
    EXPECT_TRUE(app->watch().levelFinished());
    EXPECT_EQ(Managers::GameManager::I().State(), Managers::GameState::Finished);
    const int tapsToWin = app->stats().taps;
    ASSERT_TRUE(NextLevelComes()) << "the autoplay presses the next-level button";
    EXPECT_EQ(app->stats().taps, tapsToWin + 1) << "one tap on the button, none on the board";

    // The second level comes in and is won in its own right; then the list starts over.
    EXPECT_EQ(app->watch().levelNumber(), 2);
    EXPECT_EQ(Label(), "Level 2");
    ASSERT_TRUE(PlayToWin());
    ASSERT_TRUE(NextLevelComes());
    EXPECT_EQ(app->watch().levelNumber(), 3) << "the number keeps growing past the loop";
    EXPECT_EQ(app->watch().levelsWon(), 2);
    EXPECT_EQ(app->watch().levelsLoaded(), 3);
}

// Quitting stores the progress; the next start resumes there, and --level moves it.
TEST_F(GameFlowTest, AStartAfterQuittingResumesAtTheLevelReached) {
    ASSERT_EQ(Make(), "");
    app->SetAutoplay(true);
    ASSERT_TRUE(PlayToWin());
    Restart();
    ASSERT_EQ(Make(), "");
    EXPECT_EQ(Label(), "Level 2");
    Restart();
    ASSERT_EQ(Make(5), "");
    EXPECT_EQ(Label(), "Level 5") << "past the list, as the loop has it";
    Restart();
    ASSERT_EQ(Make(), "");
    EXPECT_EQ(Label(), "Level 5");
}

// Without a remote file the scene's remote level record holds only its authored defaults:
// the shipped level list's own loop point must hold, not a number in those defaults.
TEST_F(GameFlowTest, TheShippedListLoopsWhereItSays) {
    const char* shipped = std::getenv("GAME_CONTENT_DIR");
    fs::copy_file(fs::path(shipped ? shipped : GAME_CONTENT_DIR) / "levels/levels.json",
                  root / "levels/levels.json", fs::copy_options::overwrite_existing);
    fs::remove(root / "remote-config.json");
    nlohmann::json list;
    std::ifstream(root / "levels/levels.json") >> list;
    const int loopFrom = list["levelNoToLoopFrom"].get<int>();
    ASSERT_GT(loopFrom, 2);
    Restart();
    ASSERT_EQ(Make(), "");
    const auto& afterLoop = app->watch().levelManager()->LevelIndexesToUseAfterLoop();
    ASSERT_FALSE(afterLoop.empty());
    EXPECT_EQ(afterLoop.front(), loopFrom - 1);
}

// The whole path: a remote-config.json beside the save file switches level 2 off and moves
// the loop to level 3; the autoplay wins by tapping the screen. Level 2 never comes, the
// loop follows the file, and analytics.jsonl holds every level report in order.
TEST_F(GameFlowTest, TheRemoteFileSwitchesALevelOffAndSetsTheLoop) {
    std::ofstream(root / "levels/levels.json")
        << R"({"kind": "asset", "type": "LevelConfig", "levelNoToLoopFrom": 1, "LevelSOList": [)"
           R"({"asset": "levels/data/Level01.json"}, {"asset": "levels/data/Level02.json"},)"
           R"({"asset": "levels/data/Level03.json"}, {"asset": "levels/data/Level04.json"}]})";
    std::ofstream(root / "remote-config.json") << R"({"level_config": {"levelToLoopFrom": 3, )"
                                                  R"("levelConfigs": [{"levelNumber": 2, )"
                                                  R"("isEnabled": false}]}})";
    Restart();
    ASSERT_EQ(Make(), "");
    app->SetAutoplay(true);
    std::vector<std::string> boards{app->watch().levelPath()};
    for (int won = 0; won < 5; ++won) {
        ASSERT_TRUE(PlayToWin()) << "level " << app->watch().levelNumber();
        ASSERT_TRUE(NextLevelComes());
        boards.push_back(app->watch().levelPath());
    }
    // Played: 1, 3, 4, then the loop from level 3 (4 - 1 disabled = 3 levels; at counter 3,
    // (3 + 1 - 3) mod 2 = 1 -> level 4, the one just played, so it moves on to level 3).
    const std::vector<std::string> expected{"levels/Level01.json", "levels/Level03.json",
                                            "levels/Level04.json", "levels/Level03.json",
                                            "levels/Level04.json", "levels/Level03.json"};
    EXPECT_EQ(boards, expected);
    app.reset();  // quit: the file is complete

    std::ifstream in(root / Vellmark::Sdk::ANALYTICS_FILE);
    std::vector<std::string> reports;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["service"] == "publisher")
            reports.push_back(j["kind"].get<std::string>() + " " +
                              std::to_string(j["level"].get<int>()));
    }
    const std::vector<std::string> expectedReports{
        "level_started 1", "level_completed 1", "level_started 2", "level_completed 2",
        "level_started 3", "level_completed 3", "level_started 5", "level_completed 5",
        "level_started 6", "level_completed 6", "level_started 7"};
    EXPECT_EQ(reports, expectedReports);
}

// Numbers from outside at their extremes: the store's played count is the largest int and its
// position the lowest; the remote file's loop point and first switch are the lowest int, and
// its switches turn every level off. The game says so, starts again from level 1 on the list
// as it stands, and the label and the board agree level after level.
TEST_F(GameFlowTest, NumbersFromOutsideAtTheirExtremesStillPlayFromLevel1) {
    content->WriteLevelList({"Level01", "Level02", "Level03"});
    std::ofstream(root / "remote-config.json")
        << R"({"level_config": {"levelToLoopFrom": -2147483648, "levelConfigs": [)"
           R"({"levelNumber": -2147483648, "isEnabled": false}, {"levelNumber": 1, "isEnabled": false},)"
           R"({"levelNumber": 2, "isEnabled": false}, {"levelNumber": 3, "isEnabled": false}]}})";
    Restart();
    using Vellmark::SaveManager::SaveManager;
    SaveManager::SaveValue<int32_t>(Keys::PLAYED_LEVEL_COUNT, INT32_MAX);
    SaveManager::SaveValue<int32_t>(Keys::CURRENT_LEVEL, INT32_MIN);
    engine::ScopedLogCapture log;
    ASSERT_EQ(Make(), "");
    app->SetAutoplay(true);
    std::vector<std::string> seen{Label() + " " + app->watch().levelPath()};
    for (int won = 0; won < 3; ++won) {
        ASSERT_TRUE(PlayToWin()) << seen.back();
        ASSERT_TRUE(NextLevelComes()) << seen.back();
        seen.push_back(Label() + " " + app->watch().levelPath());
    }
    const std::vector<std::string> expected{
        "Level 1 levels/Level01.json", "Level 2 levels/Level02.json", "Level 3 levels/Level03.json",
        "Level 4 levels/Level01.json"};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "'playedLevelCount' 2147483647"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "(every level is off): the level list is played without its "
                              "switches"));
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Keys::PLAYED_LEVEL_COUNT, -1), 3);
}

TEST_F(GameFlowTest, TapsOnThePictureReachTheScrewUnderThem) {
    ASSERT_EQ(Make(1), "");
    for (int f = 0; f < Autoplay::kSettleFrames; ++f)
        app->Frame();
    Autoplay player(app->runtime());
    player.UseInput(GameSceneContext::ActiveBound<InputController>(app->runtime()));
    // Find a screw that would come out, and tap where it shows, read as a picture is read.
    ScrewController* target = nullptr;
    for (ScrewController* s : Screws())
        if (player.TapReaches(*s) && s->CanComeOut()) target = s;
    ASSERT_NE(target, nullptr);
    glm::vec2 screen = Autoplay::ScreenPointOf(*target);
    app->TapPixel({screen.x, 960.0f - screen.y});
    app->Frame();
    app->Frame();
    EXPECT_TRUE(target->Unscrewing());
}

// Every release of the pointer is a tap, wherever it lands and whoever made it; the board
// counts what is left to do, not what is still animating away.
TEST_F(GameFlowTest, TheReportCountsTapsAndWhatIsLeftToDo) {
    ASSERT_EQ(Make(1), "");
    for (int f = 0; f < Autoplay::kSettleFrames; ++f)
        app->Frame();
    const BoardLeft start = app->Board();
    EXPECT_EQ(start.screwsPinned, static_cast<int>(Screws().size()));
    EXPECT_EQ(start.tilesOnBoard, 2);

    app->TapPixel({5.0f, 5.0f});  // a corner with nothing under it
    app->Frame();
    EXPECT_EQ(app->stats().taps, 1);
    app->runtime().input().PointerDown({200.0f, 300.0f});  // a mouse held across a frame
    app->Frame();
    app->runtime().input().PointerUp({200.0f, 300.0f});
    app->Frame();
    EXPECT_EQ(app->stats().taps, 2);

    ASSERT_NE(app->boardModel(), nullptr);
    Autoplay tapper(app->runtime());
    tapper.UseInput(GameSceneContext::ActiveBound<InputController>(app->runtime()));
    ASSERT_TRUE(tapper.TapFreeScrew(*app->boardModel()));
    app->Frame();
    EXPECT_EQ(app->stats().taps, 3);
    EXPECT_EQ(app->Board().screwsPinned, start.screwsPinned - 1);
    EXPECT_EQ(static_cast<int>(Screws().size()), start.screwsPinned) << "still flying out";
}

}  // namespace
}  // namespace vellmark
