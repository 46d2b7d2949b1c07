// The frame-time overlay: its strip and font size for a screen, its text, the smoothing of
// real frame time (game speed left out) and what it keeps while switched off.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/console/FPSDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

TEST(FPSDisplayLayout, TheStripIsTwoPercentOfTheHeightAndTheFontItsWholePixels) {
    FPSDisplay::Layout tall = FPSDisplay::LayoutFor(1080, 1920);
    EXPECT_FLOAT_EQ(tall.strip.height, 38.4f);
    EXPECT_FLOAT_EQ(tall.strip.width, 1080.0f);
    // The font size drops the fraction: 38.4 gives 38, 19.2 gives 19, and a height of 49 gives
    // 0.98 and so 0, where rounding would give 1.
    EXPECT_EQ(tall.fontSize, 38);
    EXPECT_EQ(FPSDisplay::LayoutFor(540, 960).fontSize, 19);
    EXPECT_EQ(FPSDisplay::LayoutFor(100, 49).fontSize, 0);
}

TEST(FPSDisplayText, MillisecondsToOneDecimalAndWholeFrames) {
    EXPECT_EQ(FPSDisplay::Format(1.0f / 60.0f), "16.7 ms (60 fps)");
    EXPECT_EQ(FPSDisplay::Format(0.05f), "50.0 ms (20 fps)");
    EXPECT_EQ(FPSDisplay::Format(1.0f / 144.0f), "6.9 ms (144 fps)");
    EXPECT_EQ(FPSDisplay::Format(0.0f), "0.0 ms (0 fps)") << "no frame yet: no infinity";
}

class FPSDisplayTest : public ::testing::Test {
protected:
    FPSDisplayTest() {
        render = &runtime.AddSystem<RenderSystem>(
            runtime, std::make_unique<render::NullRenderer>(1080, 1920));
        runtime.input().SetScreenSize(1080, 1920);
        display = GameObject::Create("Overlay")->AddComponent<FPSDisplay>();
        display->displayColor = {1, 1, 0, 1};
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            runtime.Step(dt);
    }
    Runtime runtime;
    RenderSystem* render = nullptr;
    FPSDisplay* display = nullptr;
};

TEST_F(FPSDisplayTest, ItSmoothsTheRealFrameTimeWhateverTheGameSpeed) {
    Frames(10);
    // Each frame moves the value a tenth of the way to the real frame time. Starting from 0, n
    // frames leave 0.9^n of the gap, so ten frames reach about 65% of 16.7 ms, or 10.9 ms.
    EXPECT_NEAR(display->deltaTime, (1.0f / 60.0f) * (1.0f - std::pow(0.9f, 10.0f)), 1e-6f);
    Time::SetTimeScale(0.0f);
    // After 300 frames the remaining gap is far below the one decimal shown, so even a stopped
    // game must read the full frame time.
    Frames(300);
    EXPECT_EQ(display->text(), "16.7 ms (60 fps)");
    Time::SetTimeScale(2.0f);
    Frames(300);
    EXPECT_EQ(display->text(), "16.7 ms (60 fps)");
}

TEST_F(FPSDisplayTest, SwitchedOffItKeepsItsValueAndResumesFromIt) {
    Frames(300);
    display->SetEnabled(false);
    Frames(300, 0.05f);
    // Had it gone on sampling, 300 frames of 50 ms would read 50.0 ms (20 fps).
    EXPECT_EQ(display->text(), "16.7 ms (60 fps)");
    display->SetEnabled(true);
    Frames(1, 0.05f);
    // One step on from the kept value: 16.67 + (50 - 16.67) * 0.1 = 20.0 ms.
    EXPECT_NEAR(display->deltaTime, 1.0f / 60.0f + (0.05f - 1.0f / 60.0f) * 0.1f, 1e-6f);
}

}  // namespace
}  // namespace engine
