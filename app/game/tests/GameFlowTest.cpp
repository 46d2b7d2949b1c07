// The level flow without a window: a won level stays on screen for a moment, then the next
// level of the list comes in with its label, and after the last the first comes again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/game/GameApp.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "puzzle/ScrewController.h"

namespace vellmark {
namespace {

namespace fs = std::filesystem;

// The shipped content with a level list of our own: the first level twice.
class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* shipped = std::getenv("GAME_CONTENT_DIR");
        root =
            fs::temp_directory_path() /
            ("vellmark-flow-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::copy(shipped ? shipped : "content", root, fs::copy_options::recursive);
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
    std::string Label() const { return app->label().text()->text(); }
    // Frames until the level is won; returns false after a minute of game time.
    bool PlayToWin() {
        int before = app->stats().completions;
        for (int f = 0; f < 3600; ++f) {
            app->Frame();
            if (app->stats().completions > before) return true;
        }
        return false;
    }

    engine::ScopedLogCapture quiet;
    fs::path root;
    std::unique_ptr<GameApp> app;
};

TEST_F(GameFlowTest, NextLevelFollowsAfterThePauseAndTheListLoops) {
    ASSERT_EQ(Make(1), "");
    EXPECT_EQ(Label(), "Level 1");
    app->SetAutoplay(true);
    ASSERT_TRUE(PlayToWin());
    EXPECT_TRUE(app->waitingForNextLevel());
    EXPECT_EQ(Managers::GameManager::I().State(), Managers::GameState::Finished);

    // Just short of the pause the old level is still the one on screen.
    const int pause = static_cast<int>(GameApp::kNextLevelDelay * 60.0f);
    for (int f = 0; f < pause - 3; ++f)
        app->Frame();
    EXPECT_EQ(app->stats().levelsLoaded, 1);
    EXPECT_EQ(Label(), "Level 1");
    for (int f = 0; f < 6; ++f)
        app->Frame();
    EXPECT_EQ(app->stats().levelsLoaded, 2);
    EXPECT_EQ(app->levelNumber(), 2);
    EXPECT_EQ(Label(), "Level 2");
    EXPECT_EQ(Managers::GameManager::I().State(), Managers::GameState::Init);
    app->Frame();
    EXPECT_EQ(app->session().Tiles().size(), 2u) << "only the new level's tiles";

    // The new level is won in its own right, and the list starts over.
    ASSERT_TRUE(PlayToWin());
    for (int f = 0; f < pause + 3; ++f)
        app->Frame();
    EXPECT_EQ(app->levelNumber(), 1);
    EXPECT_EQ(Label(), "Level 1");
    EXPECT_EQ(app->stats().completions, 2);
}

TEST_F(GameFlowTest, StartsAtTheLevelAskedFor) {
    ASSERT_EQ(Make(2), "");
    EXPECT_EQ(app->levelNumber(), 2);
    EXPECT_EQ(Label(), "Level 2");
}

TEST_F(GameFlowTest, ALevelBeyondTheListIsRefused) {
    EXPECT_EQ(Make(3), "there is no level 3: the list has 2");
    EXPECT_EQ(app, nullptr);
}

TEST_F(GameFlowTest, TapsOnThePictureReachTheScrewUnderThem) {
    ASSERT_EQ(Make(1), "");
    for (int f = 0; f < GameApp::kSettleFrames; ++f)
        app->Frame();
    auto screws = app->session().Screws();
    ASSERT_FALSE(screws.empty());
    // Find a screw that would come out, and tap where it shows, read as a picture is read.
    ScrewController* target = nullptr;
    for (ScrewController* s : screws)
        if (app->session().TapReaches(*s) && s->Blockers().empty()) target = s;
    ASSERT_NE(target, nullptr);
    glm::vec2 screen = app->session().ScreenPointOf(*target);
    app->TapPixel({screen.x, 960.0f - screen.y});
    app->Frame();
    app->Frame();
    EXPECT_TRUE(target->Unscrewing());
}

}  // namespace
}  // namespace vellmark
