// The game's planks, screws and wood drawn on a headless GLES3 context, judged by their pixels.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "art/PlankMesh.h"
#include "art/ScrewMesh.h"
#include "art/WoodShading.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/GlRenderer.h"

namespace art {
namespace {

using namespace engine::render;

// Renders small scenes and checks either sampled pixels or the renderer's counters. One headless
// context serves the whole suite, while each test gets its own renderer and its own board, plank
// and screw meshes. A test opens a frame with TopView, submits its meshes, ends the frame and only
// then reads pixels or statistics. The fixed orthographic camera lets PixelAt turn a world
// position straight into a pixel. Without a context the tests are skipped.
constexpr int kSize = 160;  // pixels; the camera shows 8 units, so 20 px per unit
// TopView derives the visible height from this, 160 / 20 = 8 units, and PixelAt uses the same
// scale, so the sampled points stay in step with the camera.
constexpr float kPixelsPerUnit = 20.0f;

// Weights red, green and blue 3:6:1, so the result stays within 0 to 255: (200, 140, 80) gives
// (600 + 840 + 80) / 10 = 152.
int Luma(glm::u8vec4 c) {
    return (c.r * 3 + c.g * 6 + c.b) / 10;
}
// Zero for a pure grey and larger the stronger the hue: (200, 140, 80) gives 120.
int Spread(glm::u8vec4 c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}
// Pixel of a world point on the z = 0 plane under the test camera.
glm::u8vec4 PixelAt(const Image& image, float x, float y) {
    // Image rows run downwards while world Y runs up, hence the minus: the point (2, 2) is pixel
    // (120, 40). X must stay below 4, since x = 4 already gives column 160, one past the last.
    return image.At(static_cast<int>(kSize / 2 + x * kPixelsPerUnit),
                    static_cast<int>(kSize / 2 - y * kPixelsPerUnit));
}

class ArtRenderTest : public ::testing::Test {
protected:
    // The suite takes ownership through a raw static pointer. On failure it stays null and
    // contextError_ holds the reason that SetUp prints.
    static void SetUpTestSuite() {
        context_ = engine::platform::HeadlessContext::Create(&contextError_).release();
    }
    // Runs after the last test, when each fixture has already destroyed its renderer, so the
    // context outlives what was created in it.
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
    }

    void SetUp() override {
        // Skipping here also skips the test body, so no test reaches a null renderer_.
        if (!context_) GTEST_SKIP() << "EGL surfaceless GLES3 is unavailable: " << contextError_;
        context_->MakeCurrent();
        std::string error;
        renderer_ =
            GlRenderer::Create({.width = kSize, .height = kSize, .shadowMapSize = 1024}, &error);
        ASSERT_NE(renderer_, nullptr) << error;
        // At 12 by 12 units the board is larger than the 8-unit view, so it fills the picture
        // wherever nothing lies on it.
        board_ = renderer_->CreateMesh(MakePlank({.length = 12, .width = 12, .thickness = 0.4f}));
        plank_ = renderer_->CreateMesh(MakePlank({.length = 4, .width = 1}));
        screw_ = renderer_->CreateMesh(MakeScrew({}));
    }

    // Looking straight down -Z at the board, orthographic so positions map to fixed pixels.
    FrameSettings TopView(glm::vec3 lightDirection = {0, 0, -1}) const {
        FrameSettings frame;
        frame.camera = ViewMatrices::Orthographic({0, 0, 10}, {0, 0, 0}, kSize / kPixelsPerUnit,
                                                  1.0f, 0.1f, 30.0f);
        // The default light travels along the view direction, so shadows fall straight behind
        // their casters; tests that need a visible shadow pass a slanted one.
        frame.light.direction = lightDirection;
        frame.clearColor = {0, 0, 0, 1};
        return frame;
    }

    void DrawBoard(const Material& material) {
        renderer_->DrawMesh(board_, material, glm::translate(glm::mat4(1), {0, 0, -0.5f}));
    }

    // Equal wood and grain colours with no grain strength give an even blue, so differences
    // between board samples come from light and shadow.
    static Material BlueBoard() {
        Material m = WoodMaterial({0.2f, 0.35f, 0.8f, 1}, {0.2f, 0.35f, 0.8f, 1});
        m.Set("grainStrength", 0.0f);
        return m;
    }

    static engine::platform::HeadlessContext* context_;
    static std::string contextError_;
    std::unique_ptr<GlRenderer> renderer_;
    // Handles given out by this test's renderer_, so they are made anew in each SetUp.
    MeshId board_ = 0, plank_ = 0, screw_ = 0;
};

engine::platform::HeadlessContext* ArtRenderTest::context_ = nullptr;
std::string ArtRenderTest::contextError_;

TEST_F(ArtRenderTest, WoodBuildsItsProgram) {
    std::string error;
    EXPECT_TRUE(renderer_->Prepare(WoodShading(), &error)) << error;
}

TEST_F(ArtRenderTest, PlankSeenFromAboveShowsWoodAtItsCentreAndBoardOutside) {
    renderer_->BeginFrame(TopView());
    DrawBoard(BlueBoard());
    renderer_->DrawMesh(plank_, WoodMaterial({0.9f, 0.55f, 0.3f, 1}, {0.55f, 0.32f, 0.16f, 1}),
                        glm::mat4(1));
    renderer_->EndFrame();
    Image image = renderer_->ReadPixels();

    glm::u8vec4 centre = PixelAt(image, 0, 0);
    EXPECT_GT(centre.r, centre.g) << "wood is warm";
    EXPECT_GT(centre.g, centre.b);
    EXPECT_GT(centre.r, 120);
    // The plank is 1 unit wide and ends at y = 0.5, so y = 2 lies well out on the board.
    glm::u8vec4 outside = PixelAt(image, 0, 2.0f);
    EXPECT_GT(outside.b, outside.r + 40) << "the blue board shows beside the plank";

    // The grain varies along the plank's top face; flat paint would not.
    int lo = 255, hi = 0;
    // The plank reaches 2 units along X and 0.5 along Y from its centre; the samples stop at 1.5
    // and 0.3 to keep its edges out of the comparison. A step of 0.05 is one pixel.
    for (float x = -1.5f; x <= 1.5f; x += 0.05f) {
        for (float y = -0.3f; y <= 0.3f; y += 0.1f) {
            int l = Luma(PixelAt(image, x, y));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    }
    EXPECT_GT(hi - lo, 12);
}

TEST_F(ArtRenderTest, SlantedLightCastsTheShadowOfARaisedPlankOnTheBoardBesideIt) {
    // Light travels towards +X and down, so the shadow falls on the +X side.
    glm::mat4 plank =
        glm::rotate(glm::translate(glm::mat4(1), {0, 0, 0.5f}), glm::radians(90.0f), {0, 0, 1});
    // Draws the same scene with only the shadow flag changed, so the second picture is the control
    // for the first.
    auto render = [&](bool shadows) {
        FrameSettings frame = TopView(glm::normalize(glm::vec3(1, 0, -1)));
        frame.light.shadows = shadows;
        renderer_->BeginFrame(frame);
        DrawBoard(BlueBoard());
        renderer_->DrawMesh(plank_, WoodMaterial({0.9f, 0.6f, 0.3f, 1}, {0.6f, 0.4f, 0.2f, 1}),
                            plank);
        renderer_->EndFrame();
        return renderer_->ReadPixels();
    };
    Image shadowed = render(true);
    // Turned by 90 degrees, the plank spans only 0.5 to either side in X, so both samples lie on
    // the board, 0.45 from its edges. The light falls at 45 degrees, so a shadow shifts sideways
    // as far as it drops.
    int downwind = Luma(PixelAt(shadowed, 0.95f, 0));
    int upwind = Luma(PixelAt(shadowed, -0.95f, 0));
    EXPECT_LT(downwind, upwind * 0.8) << "shadow beside the plank, away from the light";
    EXPECT_GT(Luma(PixelAt(shadowed, 3.0f, 0)), upwind * 0.95) << "the shadow ends";

    Image unshadowed = render(false);
    // With shadows off both sides must match, which shows that the darker side above was not due
    // to shading.
    EXPECT_NEAR(Luma(PixelAt(unshadowed, 0.95f, 0)), Luma(PixelAt(unshadowed, -0.95f, 0)), 3);
}

TEST_F(ArtRenderTest, ScrewHeadShowsMetal) {
    renderer_->BeginFrame(TopView());
    DrawBoard(BlueBoard());
    // Four times larger so the head spans many pixels.
    renderer_->DrawMesh(screw_, Material::Metal({0.8f, 0.8f, 0.82f, 1}, 0.3f),
                        glm::scale(glm::mat4(1), glm::vec3(4)));
    renderer_->EndFrame();
    Image image = renderer_->ReadPixels();
    // Off the slot's arms, on the flat of the head.
    glm::u8vec4 head = PixelAt(image, 0.45f, 0.45f);
    EXPECT_LT(Spread(head), 30) << "steel is grey, not the board's blue";
    EXPECT_GT(Luma(head), 110) << "and bright";
    glm::u8vec4 board = PixelAt(image, 2.0f, 2.0f);
    EXPECT_GT(board.b, board.r + 40);
}

TEST_F(ArtRenderTest, ManyPlanksAndScrewsCostOneCallPerMeshAndPass) {
    renderer_->BeginFrame(TopView(glm::normalize(glm::vec3(0.3f, -0.3f, -1))));
    PropertyBlock paint;
    for (int i = 0; i < 200; ++i) {
        // Ten columns by twenty rows: i = 57 lands at x = 7 - 5 = 2 and y = 5 * 0.4 - 4 = -2.
        glm::mat4 at =
            glm::translate(glm::mat4(1), {float(i % 10) - 5, float(i / 10) * 0.4f - 4, 0});
        // Each plank gets its own colour, so the counts below also show that differing properties
        // do not split a batch.
        paint.SetColor(kPropertyColor, {i / 200.0f, 0.5f, 0.5f, 1});
        renderer_->DrawMesh(plank_, WoodMaterial({1, 1, 1, 1}, {0, 0, 0, 1}), at, &paint);
        renderer_->DrawMesh(screw_, Material::Metal({0.8f, 0.8f, 0.8f, 1}), at);
    }
    renderer_->EndFrame();
    const RenderStats& stats = renderer_->Stats();
    EXPECT_EQ(stats.sceneDraws, 400);
    EXPECT_EQ(stats.shadowDrawCalls, 2);
    // Two meshes, each drawn once in the shadow pass and once in the scene pass.
    EXPECT_EQ(stats.drawCalls, 4);
    EXPECT_GT(stats.triangles, 200 * 100);
}

}  // namespace
}  // namespace art
