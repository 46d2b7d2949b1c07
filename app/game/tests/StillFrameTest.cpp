// The game's still frames on a headless GL context: once a level has settled nothing is drawn,
// the picture read back is still the board, and a tap draws at once. Level 2: level 1's tap
// guide keeps its hand pressing until the first screw is out, so it never stands still.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/game/GameApp.h"
#include "app/game/tests/OffscreenGame.h"
#include "engine/base/Log.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/GlRenderer.h"
#include "services/save/SaveManager.h"

namespace vellmark {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;
constexpr int kLevel = 2;
// Game time for the level's entrance to end; well before the idle hint starts its pulse.
constexpr int kMostSettlingFrames = 300;

class StillFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vellmark::SaveManager::SaveManager::UseScratchStore();
        std::string error;
        GameAppSetup setup;
        const char* content = std::getenv("GAME_CONTENT_DIR");
        setup.content = content ? content : GAME_CONTENT_DIR;
        setup.width = kWidth;
        setup.height = kHeight;
        setup.level = kLevel;
        if (!testing::UseOffscreenGl(setup, 512, &error))
            GTEST_SKIP() << "EGL surfaceless GLES3 is unavailable: " << error;
        ASSERT_NE(setup.renderer, nullptr) << error;
        app = GameApp::Create(std::move(setup), &error);
        ASSERT_NE(app, nullptr) << error;
    }

    // Frames until one is left out as still; false when none was within the limit.
    bool Settle() {
        for (int i = 0; i < kMostSettlingFrames; ++i) {
            app->Frame();
            if (!app->render().FrameDrawn()) return true;
        }
        return false;
    }

    engine::ScopedLogCapture quiet;
    std::unique_ptr<GameApp> app;
};

TEST_F(StillFrameTest, ASettledBoardIsNotDrawnAgainAndItsPictureStays) {
    ASSERT_TRUE(Settle()) << "the level never stood still";
    const auto drawn = app->render().framesDrawn();
    for (int i = 0; i < 120; ++i)
        app->Frame();
    EXPECT_EQ(app->render().framesDrawn(), drawn) << "a still board was drawn again";

    const engine::render::Image still = app->render().ReadPixels();
    app->render().SetSkipStillFrames(false);
    app->Frame();
    const engine::render::Image redrawn = app->render().ReadPixels();
    ASSERT_EQ(still.width, kWidth);
    EXPECT_EQ(still.pixels, redrawn.pixels) << "the picture after still frames is not the board";
}

TEST_F(StillFrameTest, ATapOnAFreeScrewIsDrawnInTheFrameItLands) {
    ASSERT_TRUE(Settle());
    app->SetAutoplay(true);
    const int taps = app->stats().taps;
    for (int i = 0; i < 60 && app->stats().taps == taps; ++i)
        app->Frame();
    ASSERT_GT(app->stats().taps, taps) << "the autoplay found no screw to tap";
    EXPECT_TRUE(app->render().FrameDrawn()) << "the screw's spin waits for a later frame";
}

}  // namespace
}  // namespace vellmark
