// Screen pixels per canvas unit, for each way of matching the reference resolution.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {
namespace {

using Mode = CanvasScaler::ScreenMatchMode;

// Checks the scale factor that a CanvasScaler reports for a given screen size. Each table row
// becomes one test, which sets up a new scaler with the row's mode and match and compares its
// answer with the expected factor. A separate test covers the constant pixel size mode.
struct ScaleCase {
    const char* name;
    glm::vec2 screen;
    Mode mode;
    // Weight between the width ratio at 0 and the height ratio at 1; the row that passes 7 expects
    // the same factor as 1.
    float match;
    float factor;
};

// gtest finds this by argument-dependent lookup; without it a failing row would print as raw
// bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name << ": " << c.screen.x << "x" << c.screen.y << " gives " << c.factor;
}

// Reference 1080x1920.
const ScaleCase kCases[] = {
    {"ReferenceScreenMatchingWidth", {1080, 1920}, Mode::MatchWidthOrHeight, 0, 1},
    {"ReferenceScreenExpanding", {1080, 1920}, Mode::Expand, 0, 1},
    {"HalfSizePhoneShrinking", {540, 960}, Mode::Shrink, 0, 0.5f},
    {"LandscapeMatchingWidth", {1920, 1080}, Mode::MatchWidthOrHeight, 0, 1920.0f / 1080},
    {"LandscapeMatchingHeight", {1920, 1080}, Mode::MatchWidthOrHeight, 1, 1080.0f / 1920},
    // Half way in log space: the geometric mean of 16/9 and 9/16.
    {"LandscapeMatchingHalfWay", {1920, 1080}, Mode::MatchWidthOrHeight, 0.5f, 1},
    {"LandscapeExpandingTakesTheHeights", {1920, 1080}, Mode::Expand, 0, 1080.0f / 1920},
    {"LandscapeShrinkingTakesTheWidths", {1920, 1080}, Mode::Shrink, 0, 1920.0f / 1080},
    {"TallPhoneExpandingTakesTheWidths", {1080, 2340}, Mode::Expand, 1, 1},
    {"TallPhoneShrinkingTakesTheHeights", {1080, 2340}, Mode::Shrink, 0, 2340.0f / 1920},
    {"NarrowWindowExpandingIgnoresTheMatch", {400, 2000}, Mode::Expand, 1, 400.0f / 1080},
    {"MatchOutsideZeroToOneIsClamped", {1920, 1080}, Mode::MatchWidthOrHeight, 7, 1080.0f / 1920},
    {"EmptyScreenKeepsOne", {0, 0}, Mode::Expand, 0, 1},
};

class ScaleFactorTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleFactorTable, PixelsPerCanvasUnit) {
    const ScaleCase& c = GetParam();
    Runtime runtime;
    // Scale mode and reference resolution stay unset, so the table relies on the scaler's
    // defaults. For 400x2000 the ratios are 0.370 and 1.042, and Expand must take the smaller.
    auto* scaler = GameObject::Create("Canvas")->AddComponent<CanvasScaler>();
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.factor, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaleFactorTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScalerTest, ConstantPixelSizeIgnoresTheScreen) {
    Runtime runtime;
    auto* scaler = GameObject::Create("Canvas")->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    // Scaling by the screen would give 1080 / 1920 = 0.5625 here, so a 2 has to come from
    // scaleFactor.
    scaler->screenMatchMode = Mode::Expand;
    scaler->scaleFactor = 2;
    EXPECT_EQ(scaler->ScaleFactorFor({1920, 1080}), 2);
}

}  // namespace
}  // namespace engine
