// The game without a window: the autoplay wins level after level through the level flow,
// taps on the picture reach the screw under them, and the report counts what a player did
// and what is left on the board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/game/GameApp.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "puzzle/Autoplay.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"

namespace vellmark {
namespace {

namespace fs = std::filesystem;

// The shipped content with a level list of our own: the first level twice.
class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* fromEnv = std::getenv("GAME_CONTENT_DIR");
        const fs::path shipped = fromEnv ? fromEnv : GAME_CONTENT_DIR;
        root =
            fs::temp_directory_path() /
            ("vellmark-flow-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::copy(shipped, root, fs::copy_options::recursive);
        std::ofstream(root / "levels/levels.json")
            << R"({"kind": "asset", "type": "LevelList", "levels": [)"
               R"({"asset": "levels/Level01.json"}, {"asset": "levels/Level01.json"}]})";
    }
    void TearDown() override {
        app.reset();
        fs::remove_all(root);
    }

    std::string Make(int level) {
        GameAppSetup setup;
        setup.content = root;
        setup.level = level;
        std::string error;
        app = GameApp::Create(std::move(setup), &error);
        return error;
    }
    std::string Label() { return app->flow().label().text()->text(); }
    // Frames until the level is won; returns false after a minute of game time.
    bool PlayToWin() {
        int before = app->flow().levelsWon();
        for (int f = 0; f < 3600; ++f) {
            app->Frame();
            if (app->flow().levelsWon() > before) return true;
        }
        return false;
    }
    std::vector<ScrewController*> Screws() {
        return app->runtime().scenes().FindObjectsOfType<ScrewController>();
    }

    engine::ScopedLogCapture quiet;
    fs::path root;
    std::unique_ptr<GameApp> app;
};

TEST_F(GameFlowTest, AutoplayWinsLevelAfterLevelAndTheListLoops) {
    ASSERT_EQ(Make(1), "");
    EXPECT_EQ(Label(), "Level 1");
    app->SetAutoplay(true);
    ASSERT_TRUE(PlayToWin());
    EXPECT_TRUE(app->flow().waitingForNextLevel());
    EXPECT_EQ(Managers::GameManager::I().State(), Managers::GameState::Finished);
    const int tapsToWin = app->stats().taps;
    for (int f = 0; f < 100; ++f)  // the pause, and a few frames of the next level
        app->Frame();
    EXPECT_EQ(app->stats().taps, tapsToWin) << "no tap while the cleared board is up";

    // The second level comes in and is won in its own right; then the list starts over.
    EXPECT_EQ(app->flow().levelNumber(), 2);
    EXPECT_EQ(Label(), "Level 2");
    ASSERT_TRUE(PlayToWin());
    for (int f = 0; f < 120; ++f)
        app->Frame();
    EXPECT_EQ(app->flow().levelNumber(), 1);
    EXPECT_EQ(app->flow().levelsWon(), 2);
    EXPECT_EQ(app->flow().levelsLoaded(), 3);
}

TEST_F(GameFlowTest, ALevelBeyondTheListIsRefused) {
    EXPECT_EQ(Make(3), "there is no level 3: the list has 2");
    EXPECT_EQ(app, nullptr);
}

TEST_F(GameFlowTest, TapsOnThePictureReachTheScrewUnderThem) {
    ASSERT_EQ(Make(1), "");
    for (int f = 0; f < Autoplay::kSettleFrames; ++f)
        app->Frame();
    Autoplay player(app->runtime());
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

    ASSERT_TRUE(Autoplay(app->runtime()).TapFreeScrew());
    app->Frame();
    EXPECT_EQ(app->stats().taps, 3);
    EXPECT_EQ(app->Board().screwsPinned, start.screwsPinned - 1);
    EXPECT_EQ(static_cast<int>(Screws().size()), start.screwsPinned) << "still flying out";
}

}  // namespace
}  // namespace vellmark
