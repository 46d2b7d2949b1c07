// The render quality chosen from the GL renderer string and the player's request.
#include <gtest/gtest.h>

#include "engine/render/GlRenderer.h"
#include "engine/render/GlTargets.h"
#include "engine/render/RenderQuality.h"

namespace engine::render {
namespace {

struct QualityCase {
    const char* renderer;
    QualityRequest request;
    RenderQuality expected;
};

constexpr QualityRequest kAuto = QualityRequest::Auto;
constexpr RenderQuality kLow = RenderQuality::Low;
constexpr RenderQuality kHigh = RenderQuality::High;

// The Radeon row names LLVM as well and still expects High, so a match on "llvm" alone would send
// a real GPU to Low. "LLVMPIPE" and "llvmpipe" expect the same answer: case does not count.
const QualityCase kCases[] = {
    {"llvmpipe (LLVM 15.0.6, 256 bits)", kAuto, kLow},
    {"softpipe", kAuto, kLow},
    {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
     "driver)",
     kAuto, kLow},
    {"Google SwiftShader", kAuto, kLow},
    {"LLVMPIPE", kAuto, kLow},
    {"Mali-G78", kAuto, kHigh},
    {"Adreno (TM) 650", kAuto, kHigh},
    {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", kAuto, kHigh},
    {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", kAuto, kHigh},
    {"", kAuto, kHigh},  // unknown: a GPU is the likelier
    // The request wins either way.
    {"llvmpipe (LLVM 15.0.6, 256 bits)", QualityRequest::High, kHigh},
    {"Adreno (TM) 650", QualityRequest::Low, kLow},
    {"Adreno (TM) 650", QualityRequest::High, kHigh},
    {"softpipe", QualityRequest::Low, kLow},
};

TEST(RenderQuality, ChosenFromTheRendererUnlessRequested) {
    for (const QualityCase& c : kCases) {
        EXPECT_EQ(ChooseQuality(c.request, c.renderer), c.expected)
            << "'" << c.renderer << "' asked " << static_cast<int>(c.request);
    }
}

TEST(RenderQuality, RequestsReadFromTheirWords) {
    EXPECT_EQ(ParseQualityRequest("auto"), QualityRequest::Auto);
    EXPECT_EQ(ParseQualityRequest("low"), QualityRequest::Low);
    EXPECT_EQ(ParseQualityRequest("high"), QualityRequest::High);
    // Words are matched whole and by case: "high " fails for its trailing space. An unknown word
    // gives an empty result, not Auto, so a caller can tell a bad word from a request to choose.
    for (const char* word : {"", "Low", "medium", "high "})
        EXPECT_FALSE(ParseQualityRequest(word)) << "'" << word << "'";
}

TEST(RenderQuality, LowDropsMultisamplingAndShrinksTheShadowHighRestoresThem) {
    GlRendererConfig low = ForQuality({.width = 10, .height = 20}, RenderQuality::Low);
    EXPECT_EQ(low.width, 10);
    EXPECT_EQ(low.msaaSamples, 0);
    EXPECT_LT(low.shadowMapSize, 2048);
    EXPECT_LT(low.shadowTaps, 9);
    EXPECT_GT(low.scenePixelBudget, 0);
    // Starts from the low configuration, not a fresh one, so High has to write back each value Low
    // changed; one it left alone would keep its low setting and fail below.
    GlRendererConfig high = ForQuality(low, RenderQuality::High);
    EXPECT_EQ(high.msaaSamples, 4);
    EXPECT_EQ(high.shadowMapSize, 2048);
    EXPECT_EQ(high.shadowTaps, 9);
    EXPECT_EQ(high.sceneScale, 1.0f);
    EXPECT_EQ(high.scenePixelBudget, 0) << "high quality draws every pixel, however many";
}

struct SceneSizeCase {
    const char* what;
    int width, height;
    float scale;
    int budget;
    int sceneWidth, sceneHeight;
};

// When the scale alone goes over the budget, the factor becomes sqrt(budget / output pixels):
// 780x1688 is 1,316,640 pixels, which gives about 0.314 and so 245x530. A quarter is the floor
// even where that breaks the budget: 1170x2532 would need 0.209, gets 0.25, and its 292.5 rounds
// up to 293.
const SceneSizeCase kSceneSizes[] = {
    {"desktop window, under the budget", 540, 960, 0.5f, 130'000, 270, 480},
    {"no budget", 1170, 2532, 0.5f, 0, 585, 1266},
    {"phone at ratio 2: the budget wins", 780, 1688, 0.5f, 130'000, 245, 530},
    {"phone at ratio 3: the budget would go below a quarter", 1170, 2532, 0.5f, 130'000, 293, 633},
    {"small output: the scale alone", 160, 160, 0.5f, 130'000, 80, 80},
    {"full size with a budget", 1000, 1000, 1.0f, 250'000, 500, 500},
    {"a scale past either end is held to a quarter and to one", 400, 400, 0.1f, 0, 100, 100},
    {"", 400, 400, 2.0f, 0, 400, 400},
    {"never an empty side", 1, 3, 0.25f, 0, 1, 1},
};

TEST(RenderQuality, SceneSizeFollowsTheScaleAndThePixelBudget) {
    for (const SceneSizeCase& c : kSceneSizes) {
        SceneSize size = ScaledSceneSize(c.width, c.height, c.scale, c.budget);
        EXPECT_EQ(size.width, c.sceneWidth) << c.what << " " << c.width << "x" << c.height;
        EXPECT_EQ(size.height, c.sceneHeight) << c.what << " " << c.width << "x" << c.height;
    }
}

TEST(RenderQuality, LowQualityKeepsTheDesktopSceneAtHalfAndAPhoneCanvasWithinItsBudget) {
    GlRendererConfig low = ForQuality({}, RenderQuality::Low);
    SceneSize desktop = ScaledSceneSize(540, 960, low.sceneScale, low.scenePixelBudget);
    EXPECT_EQ(desktop.width, 270);
    EXPECT_EQ(desktop.height, 480);
    SceneSize phone = ScaledSceneSize(1170, 2532, low.sceneScale, low.scenePixelBudget);
    // The quarter floor can carry a large canvas over its budget, as the 293x633 row above shows
    // with 185,469 pixels for 130,000. So the bound is twice the desktop scene, 2 x 129,600 =
    // 259,200, not the budget itself.
    EXPECT_LE(phone.width * phone.height, 2 * desktop.width * desktop.height)
        << phone.width << "x" << phone.height;
}

}  // namespace
}  // namespace engine::render
