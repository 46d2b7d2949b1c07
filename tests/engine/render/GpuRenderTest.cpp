// Renders small scenes on a headless GLES3 context and checks their pixels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Log.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Shapes.h"

namespace engine::render {
namespace {

// Diffuse light and the shadow map, nothing else: what a game's own kind looks like.
const Shading& Matte() {
    // A function-local static, built on the first call and kept until the program ends, so the
    // reference handed out stays valid. Where Lit() is 0 the diffuse term is multiplied by 1 -
    // uShadowStrength, and where it is 1 it stays whole; the ambient term is added outside that,
    // so a shadow leaves it alone.
    static const Shading matte("Matte", R"(
vec4 Shade() {
    vec3 n = SurfaceNormal();
    float lit = mix(1.0 - uShadowStrength, 1.0, Lit());
    float diffuse = max(dot(n, normalize(-uLightDir)), 0.0) * lit;
    return vec4(vColor.rgb * (Ambient(n) + uLightColor * diffuse), 1.0);
}
)");
    return matte;
}

// Its parameters alone decide the colour, so a pixel shows whether they arrived.
const Shading& Tinted() {
    // The snippet reads the declared names with an m prefix: "gain" as mGain, "tint" as mTint.
    // Both default to one, so a draw that sets neither comes out white, and a test that sets just
    // the tint gets exactly that tint.
    static const Shading tinted(
        "Tinted", "vec4 Shade() { return vec4(mTint.rgb * mGain, 1.0); }\n",
        {{.name = "gain", .defaultValue = glm::vec4(1.0f)},
         {.name = "tint", .vector = true, .defaultValue = glm::vec4(1.0f)}});
    return tinted;
}

const Shading& Broken() {
    // The undeclared name makes the shader fail to compile. The test looks for this kind's name in
    // the error text, so the two have to change together.
    static const Shading broken("Broken", "vec4 Shade() { return undefinedThing; }\n");
    return broken;
}

// Kept apart from Broken and not passed to Prepare, so that its first failure happens while a
// frame is being drawn and the log shows how that path reports it.
const Shading& AlsoBroken() {
    static const Shading broken("AlsoBroken", "vec4 Shade() { return nothing; }\n");
    return broken;
}

// Several tests give pixel positions as plain numbers that assume this size, such as an image at
// row 140 of 160.
constexpr int kSize = 160;  // pixels; the camera shows 8 units, so 20 px per unit
constexpr float kPixelsPerUnit = 20.0f;

// Integer brightness from 0 to 255, with weights 3, 6 and 1 out of 10. Green counts most and blue
// least: pure blue gives 255 / 10 = 25. The bytes widen to int before the sum, so it cannot
// overflow.
int Luma(glm::u8vec4 c) {
    return (c.r * 3 + c.g * 6 + c.b) / 10;
}
// Distance between the strongest and weakest channel: 0 for any grey, 255 for a pure primary
// colour.
int Spread(glm::u8vec4 c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}
// Pixel of a world point on the z = 0 plane under the test camera.
glm::u8vec4 PixelAt(const Image& image, float x, float y) {
    // World y points up while image rows count down, hence the minus. The point (3, 3) becomes
    // column 80 + 60 = 140 and row 80 - 60 = 20. Coordinates must stay inside the 8-unit view: x =
    // 4 would give column 160, one past the last.
    return image.At(static_cast<int>(kSize / 2 + x * kPixelsPerUnit),
                    static_cast<int>(kSize / 2 - y * kPixelsPerUnit));
}

// Gives each test a fresh renderer and four meshes on one GL context that the whole suite shares.
// The context is made once, before the first test, and outlives the renderers; if it cannot be
// made, the tests skip instead of failing.
class GpuRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The static raw pointer takes over ownership here and TearDownTestSuite deletes it. A
        // failed creation leaves null, which SetUp turns into a skip and which delete accepts.
        context_ = platform::HeadlessContext::Create(&contextError_).release();
    }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
    }

    void SetUp() override {
        if (!context_) GTEST_SKIP() << "EGL surfaceless GLES3 is unavailable: " << contextError_;
        // GL calls act on the thread's current context, so this has to come before the renderer is
        // created.
        context_->MakeCurrent();
        std::string error;
        renderer_ =
            GlRenderer::Create({.width = kSize, .height = kSize, .shadowMapSize = 1024}, &error);
        ASSERT_NE(renderer_, nullptr) << error;
        // These ids come from renderer_. Tests that build a second renderer to draw with create
        // their meshes again on that one.
        board_ = renderer_->CreateMesh(MakeQuad(12, 12));
        post_ = renderer_->CreateMesh(MakeCylinder(0.5f, 0.25f));
        ball_ = renderer_->CreateMesh(MakeSphere(0.5f));
        quad_ = renderer_->CreateMesh(MakeQuad(1, 1));
    }

    // Looking straight down -Z at the board, orthographic so positions map to fixed pixels.
    FrameSettings TopView(glm::vec3 lightDirection = {0, 0, -1}) const {
        FrameSettings frame;
        // 160 pixels at 20 per unit make a view 8 units across, from -4 to 4 on both axes. PixelAt
        // relies on this same ratio, so the two must keep using the same constants.
        frame.camera = ViewMatrices::Orthographic({0, 0, 10}, {0, 0, 0}, kSize / kPixelsPerUnit,
                                                  1.0f, 0.1f, 30.0f);
        frame.light.direction = lightDirection;
        frame.clearColor = {0, 0, 0, 1};
        return frame;
    }

    void DrawBoard(const Material& material) {
        // The board sits 0.3 behind the z = 0 plane, so it does not share a depth with quads drawn
        // there. The view is orthographic, so this shift does not move its pixels and PixelAt
        // still holds for it.
        renderer_->DrawMesh(board_, material, glm::translate(glm::mat4(1), {0, 0, -0.3f}));
    }

    static Material BlueBoard() { return Material(Matte(), {0.2f, 0.35f, 0.8f, 1}); }

    static platform::HeadlessContext* context_;
    static std::string contextError_;
    // Destroyed with the fixture object after each test, and so before the suite's teardown
    // deletes the context its GL objects live in.
    std::unique_ptr<GlRenderer> renderer_;
    MeshId board_ = 0, post_ = 0, ball_ = 0, quad_ = 0;
};

platform::HeadlessContext* GpuRenderTest::context_ = nullptr;
std::string GpuRenderTest::contextError_;

TEST_F(GpuRenderTest, AKindsParametersReachItsSnippetPerDraw) {
    renderer_->BeginFrame(TopView());
    Material tinted(Tinted());
    tinted.Set("tint", glm::vec4(0.2f, 0.4f, 0.6f, 1));
    tinted.Set("gain", 1.0f);
    PropertyBlock brighter;
    // The block names the parameter "_Gain" where the kind declares "gain", so this also checks
    // that the two spellings meet. It applies to the one draw it is passed to, and the tint still
    // comes from the material.
    brighter.SetFloat("_Gain", 1.5f);
    renderer_->DrawMesh(quad_, tinted, glm::translate(glm::mat4(1), {-2, 0, 0}));
    renderer_->DrawMesh(quad_, tinted, glm::translate(glm::mat4(1), {2, 0, 0}), &brighter);
    renderer_->EndFrame();
    Image image = renderer_->ReadPixels();
    glm::u8vec4 plain = PixelAt(image, -2, 0);
    // With gain 1 the tint arrives as it is: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153.
    EXPECT_NEAR(plain.r, 51, 2);
    EXPECT_NEAR(plain.g, 102, 2);
    EXPECT_NEAR(plain.b, 153, 2);
    glm::u8vec4 bright = PixelAt(image, 2, 0);
    // With gain 1.5 the channels become 0.3, 0.6 and 0.9, which are about 77, 153 and 230.
    EXPECT_NEAR(bright.r, 77, 2);
    EXPECT_NEAR(bright.g, 153, 2);
    EXPECT_NEAR(bright.b, 230, 2);
    // Two quads with different parameters still share their calls; drawn one by one they would
    // need four.
    EXPECT_EQ(renderer_->Stats().drawCalls, 2) << "one batch: a shadow call and a scene call";
}

TEST_F(GpuRenderTest, AKindThatDoesNotBuildIsReportedOnceAndLeftOut) {
    std::string error;
    EXPECT_FALSE(renderer_->Prepare(Broken(), &error));
    EXPECT_NE(error.find("shading 'Broken'"), std::string::npos) << error;

    // The capture starts after Prepare has failed, so the count below covers what the two frames
    // log and not the first report.
    ScopedLogCapture log;
    for (int frame = 0; frame < 2; ++frame) {
        renderer_->BeginFrame(TopView());
        // Scaled to 4 units, this quad would cover the picture's centre from -2 to 2. The green
        // one spans 2.5 to 3.5, clear of it, so each sample below answers for one kind.
        renderer_->DrawMesh(quad_, Material(Broken(), {1, 0, 0, 1}),
                            glm::scale(glm::mat4(1), glm::vec3(4)));
        renderer_->DrawMesh(quad_, Material::Unlit({0, 1, 0, 1}),
                            glm::translate(glm::mat4(1), {3, 3, 0}));
        renderer_->EndFrame();
    }
    Image image = renderer_->ReadPixels();
    EXPECT_EQ(PixelAt(image, 0, 0), glm::u8vec4(0, 0, 0, 255)) << "the broken kind draws nothing";
    EXPECT_EQ(PixelAt(image, 3, 3), glm::u8vec4(0, 255, 0, 255)) << "the others still draw";
    EXPECT_EQ(log->Count(LogLevel::Error), 0u) << "Prepare already said why";

    // This kind was not prepared, so drawing has to log the error itself. Two frames with one
    // expected error show that the report is not repeated every frame.
    for (int frame = 0; frame < 2; ++frame) {
        renderer_->BeginFrame(TopView());
        renderer_->DrawMesh(quad_, Material(AlsoBroken()), glm::mat4(1));
        renderer_->EndFrame();
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "shading 'AlsoBroken'"));
}

TEST_F(GpuRenderTest, SlantedLightCastsTheShadowOfARaisedPostOnTheBoardBesideIt) {
    // Light travels towards +X and down, so the shadow falls on the +X side. The post is a
    // unit wide along X and four long along Y.
    glm::mat4 post = glm::scale(glm::translate(glm::mat4(1), {0, 0, 0.5f}), {1, 4, 1});
    auto render = [&](bool shadows) {
        // The light drops one unit for each unit it moves along X. From a height of z = 0.5 to the
        // board at -0.3 is 0.8 down, so the shadow shifts 0.8 to the right and covers roughly 0.3
        // to 1.3.
        FrameSettings frame = TopView(glm::normalize(glm::vec3(1, 0, -1)));
        frame.light.shadows = shadows;
        renderer_->BeginFrame(frame);
        DrawBoard(BlueBoard());
        renderer_->DrawMesh(post_, Material(Matte(), {0.9f, 0.6f, 0.3f, 1}), post);
        renderer_->EndFrame();
        return renderer_->ReadPixels();
    };
    Image shadowed = render(true);
    // The post reaches 0.5 to either side, so both samples at 0.95 lie on open board: the right
    // one inside the shadow, the left one its lit mirror image.
    int downwind = Luma(PixelAt(shadowed, 0.95f, 0));
    int upwind = Luma(PixelAt(shadowed, -0.95f, 0));
    EXPECT_LT(downwind, upwind * 0.8) << "shadow beside the post, away from the light";
    // Compared with the lit side rather than a fixed number, so the check does not depend on the
    // exact light level.
    EXPECT_GT(Luma(PixelAt(shadowed, 3.0f, 0)), upwind * 0.95) << "the shadow ends";

    // The control: with shadows off, the two sides must match, which shows that the shadow alone
    // made the difference above.
    Image unshadowed = render(false);
    EXPECT_NEAR(Luma(PixelAt(unshadowed, 0.95f, 0)), Luma(PixelAt(unshadowed, -0.95f, 0)), 3);
}

TEST_F(GpuRenderTest, FlatTopOfAPostShowsMetal) {
    renderer_->BeginFrame(TopView());
    DrawBoard(BlueBoard());
    // Four times larger so the top spans many pixels.
    renderer_->DrawMesh(post_, Material::Metal({0.8f, 0.8f, 0.82f, 1}, 0.3f),
                        glm::scale(glm::mat4(1), glm::vec3(4)));
    renderer_->EndFrame();
    Image image = renderer_->ReadPixels();
    // The radius of 0.5 scaled by 4 is 2, and this point is about 0.64 from the centre, well
    // inside the top.
    glm::u8vec4 top = PixelAt(image, 0.45f, 0.45f);
    EXPECT_LT(Spread(top), 30) << "steel is grey, not the board's blue";
    EXPECT_GT(Luma(top), 110) << "and bright";
    // About 2.83 from the centre, so past the post's edge at 2 and on the board, whose blue must
    // still show.
    glm::u8vec4 board = PixelAt(image, 2.0f, 2.0f);
    EXPECT_GT(board.b, board.r + 40);
}

TEST_F(GpuRenderTest, TransparentQuadBlendsWithWhatIsBehindIt) {
    FrameSettings frame = TopView();
    renderer_->BeginFrame(frame);
    renderer_->DrawMesh(board_, Material::Unlit({0, 0, 1, 1}), glm::mat4(1));
    renderer_->DrawMesh(quad_, Material::Transparent({1, 0, 0, 0.5f}),
                        glm::scale(glm::translate(glm::mat4(1), {0, 0, 1}), glm::vec3(3)));
    renderer_->EndFrame();
    Image image = renderer_->ReadPixels();
    glm::u8vec4 blended = PixelAt(image, 0, 0);
    // Half of full red over half of full blue gives about 128 in both channels.
    EXPECT_NEAR(blended.r, 128, 20);
    EXPECT_NEAR(blended.b, 128, 20);
    // The scaled quad ends 1.5 units from the centre, so this pixel shows the board alone,
    // unchanged by the blending.
    glm::u8vec4 behindOnly = PixelAt(image, 0, 2.5f);
    EXPECT_LT(behindOnly.r, 10);
    EXPECT_GT(behindOnly.b, 245);
}

TEST_F(GpuRenderTest, TextPixelsDifferFromTheBackgroundOnlyWhereTheTextIs) {
    FrameSettings frame = TopView();
    frame.clearColor = {0.1f, 0.1f, 0.1f, 1};
    renderer_->BeginFrame(frame);
    renderer_->DrawText("HELLO", {10, 10}, 32.0f, {1, 1, 1, 1});
    renderer_->EndFrame();
    Image image = renderer_->ReadPixels();
    // The measured size bounds the search for lit pixels, so a measurement far from where the
    // glyphs are drawn would fail here too.
    glm::vec2 size = renderer_->MeasureText("HELLO", 32.0f);
    int lit = 0;
    for (int y = 10; y < 10 + static_cast<int>(size.y); ++y) {
        for (int x = 10; x < 10 + static_cast<int>(size.x); ++x)
            lit += Luma(image.At(x, y)) > 128;
    }
    EXPECT_GT(lit, 80);
    // The single 32-pixel line starts at row 10, so rows from 100 down must keep the clear colour:
    // 0.1 of 255 is about 25. Every third pixel is enough of a sample.
    for (int y = 100; y < kSize; y += 3) {
        for (int x = 0; x < kSize; x += 3)
            ASSERT_NEAR(Luma(image.At(x, y)), 25, 2) << x << "," << y;
    }
}

// A second font draws its own glyphs: a monospaced "iiii" is wider than the default font's
// and lights pixels where the default's ends; a file that does not load draws as the default.
TEST_F(GpuRenderTest, TextInAnotherFontUsesThatFontsGlyphs) {
    // Reads a font installed on the system; without that file the id is 0 and the test stops at
    // the next check.
    const FontId mono = renderer_->LoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    ASSERT_NE(mono, 0u);
    EXPECT_EQ(renderer_->LoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"), mono)
        << "loaded once";
    const FontId missing = renderer_->LoadFont("/no/such/font.ttf");
    const glm::vec2 sans = renderer_->MeasureText("iiii", 32.0f);
    const glm::vec2 wide = renderer_->MeasureTextIn(mono, "iiii", 32.0f);
    EXPECT_GT(wide.x, sans.x * 1.3f);
    // Compared exactly, because a font that failed to load must measure with the default one and
    // not merely come close.
    EXPECT_EQ(renderer_->MeasureTextIn(missing, "iiii", 32.0f), sans);

    // Returns the rightmost column with a bright pixel, not a count, and 0 when nothing is lit.
    // Rows 10 to 49 take in the whole 32-pixel line drawn at row 10.
    auto litColumns = [&](FontId font) {
        renderer_->BeginFrame(TopView());
        renderer_->DrawTextIn(font, "iiii", {10, 10}, 32.0f, {1, 1, 1, 1});
        renderer_->EndFrame();
        Image image = renderer_->ReadPixels();
        int last = 0;
        for (int x = 0; x < kSize; ++x)
            for (int y = 10; y < 50; ++y)
                if (Luma(image.At(x, y)) > 128) last = x;
        return last;
    };
    const int sansEnd = litColumns(0);
    EXPECT_GT(litColumns(mono), sansEnd + 10);
    EXPECT_EQ(litColumns(missing), sansEnd);
}

TEST_F(GpuRenderTest, OverlayRectLandsAtTheTopLeftInScreenPixels) {
    renderer_->BeginFrame(TopView());
    // Covers columns 0 to 19 and rows 0 to 9. Were rows counted from the bottom, the first sample
    // at (5, 5) would stay black.
    renderer_->DrawRect({0, 0, 20, 10}, {1, 0, 0, 1});
    // Starts at column 0 and is 100 wide, so a fill of one half ends at column 50, between the
    // samples at 25 and 75.
    renderer_->DrawImage({0, 140, 100, 20}, 0, {0, 1, 0, 1}, {FillMethod::Horizontal, 0.5f});
    renderer_->EndFrame();
    Image image = renderer_->ReadPixels();
    EXPECT_EQ(image.At(5, 5), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.At(5, 15), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(image.At(25, 150), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(image.At(75, 150), glm::u8vec4(0, 0, 0, 255)) << "half filled";
}

TEST_F(GpuRenderTest, EdgesAreAntiAliased) {
    // Without multisampling there would be no partly covered pixels to count, so the test stops
    // here instead of failing further down.
    ASSERT_GT(renderer_->MsaaSamples(), 1);
    renderer_->BeginFrame(TopView());
    // The tilt matters: upright, the quad's edges would fall exactly on pixel borders at 40 and
    // 120, and no pixel would be partly covered.
    glm::mat4 tilted =
        glm::scale(glm::rotate(glm::mat4(1), glm::radians(30.0f), {0, 0, 1}), glm::vec3(4));
    renderer_->DrawMesh(quad_, Material::Unlit({1, 1, 1, 1}), tilted);
    renderer_->EndFrame();
    Image image = renderer_->ReadPixels();
    int partial = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int l = Luma(image.At(x, y));
            // The scene is unlit white on black, so values between these limits can come from the
            // edges alone.
            partial += l > 20 && l < 235;
        }
    }
    EXPECT_GT(partial, 40);
}

TEST_F(GpuRenderTest, ManyObjectsCostOneCallPerMeshAndPass) {
    renderer_->BeginFrame(TopView(glm::normalize(glm::vec3(0.3f, -0.3f, -1))));
    PropertyBlock paint;
    for (int i = 0; i < 200; ++i) {
        // Ten to a row and twenty rows. The first column, at x = -5, is outside the view, which
        // ends at -4, yet its draws count in the 400 expected below.
        glm::mat4 at =
            glm::translate(glm::mat4(1), {float(i % 10) - 5, float(i / 10) * 0.4f - 4, 0});
        // A different colour for each post, so the test also shows that property blocks do not
        // split a batch.
        paint.SetColor(kPropertyColor, {i / 200.0f, 0.5f, 0.5f, 1});
        renderer_->DrawMesh(post_, Material(Matte()), at, &paint);
        renderer_->DrawMesh(ball_, Material::Metal({0.8f, 0.8f, 0.8f, 1}), at);
    }
    renderer_->EndFrame();
    const RenderStats& stats = renderer_->Stats();
    EXPECT_EQ(stats.sceneDraws, 400);
    // One call for each of the two meshes. The total of 4 below is these two and the same two
    // again in the scene pass.
    EXPECT_EQ(stats.shadowDrawCalls, 2);
    EXPECT_EQ(stats.drawCalls, 4);
    EXPECT_GT(stats.triangles, 200 * 100);
}

TEST_F(GpuRenderTest, ParticlesDrawInOneCallAtTheirPositions) {
    renderer_->BeginFrame(TopView());
    std::vector<Particle> particles;
    for (int i = 0; i < 50; ++i) {
        // The row runs from x = -3 to 1.9 in steps of 0.1, closer than the particles are wide, so
        // they overlap and the sample at x = -1 hits particle 20.
        particles.push_back({.position = {-3.0f + 0.1f * i, 2.0f, 1.0f},
                             .size = {0.5f, 0.5f},
                             .color = {0, 1, 0, 1},
                             .shape = 1.0f});
    }
    renderer_->DrawParticles(particles);
    renderer_->EndFrame();
    Image image = renderer_->ReadPixels();
    EXPECT_EQ(renderer_->Stats().drawCalls, 1);
    EXPECT_EQ(renderer_->Stats().particles, 50);
    EXPECT_GT(PixelAt(image, -1.0f, 2.0f).g, 240);
    // The mirrored height must be empty, which catches a picture drawn upside down.
    EXPECT_LT(PixelAt(image, -1.0f, -2.0f).g, 10);
}

TEST_F(GpuRenderTest, FrameWrittenAsPngReadsBackIdentical) {
    renderer_->BeginFrame(TopView(glm::normalize(glm::vec3(0.5f, -0.5f, -1))));
    DrawBoard(BlueBoard());
    renderer_->DrawMesh(post_, Material(Matte(), {0.9f, 0.6f, 0.3f, 1}), glm::mat4(1));
    renderer_->EndFrame();
    Image frame = renderer_->ReadPixels();
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("render_png_" + std::to_string(::getpid()));
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    std::filesystem::create_directories(dir);
    std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(WritePng(path, frame));
    Image back = ReadPng(path);
    // Removed before the checks on the picture, so a mismatch there leaves no folder behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(back.width, kSize);
    ASSERT_EQ(back.height, kSize);
    // PNG is lossless, so every byte has to match, with no tolerance.
    EXPECT_EQ(back.pixels, frame.pixels);
}

// Uniform locations are looked up once per program: a frame drawn again, after frames that
// used other programs, must come out the same.
TEST_F(GpuRenderTest, TheSameFrameDrawsTheSamePictureAfterOtherKindsDrew) {
    auto scene = [&] {
        renderer_->BeginFrame(TopView(glm::normalize(glm::vec3(0.5f, -0.5f, -1))));
        DrawBoard(BlueBoard());
        renderer_->DrawMesh(post_, Material(Matte(), {0.9f, 0.6f, 0.3f, 1}), glm::mat4(1));
        renderer_->DrawMesh(ball_, Material::Metal({0.8f, 0.8f, 0.82f, 1}, 0.3f),
                            glm::translate(glm::mat4(1), {2, 2, 0.5f}));
        renderer_->DrawText("12", {10, 10}, 20, {1, 1, 1, 1});
        renderer_->EndFrame();
        return renderer_->ReadPixels();
    };
    Image first = scene();
    // Another light direction and other kinds, so a value left over from this frame would change
    // the second picture.
    renderer_->BeginFrame(TopView({0, 1, -1}));
    Material tinted(Tinted(), {1, 1, 1, 1});
    tinted.Set("tint", glm::vec4(0, 1, 0, 1));
    renderer_->DrawMesh(quad_, tinted, glm::scale(glm::mat4(1), glm::vec3(6)));
    renderer_->DrawMesh(quad_, Material::Transparent({1, 0, 0, 0.5f}), glm::mat4(1));
    renderer_->EndFrame();
    Image again = scene();
    // Same context, same renderer and same input, so the two pictures are compared byte for byte.
    EXPECT_EQ(again.pixels, first.pixels);
}

// Closed meshes lose their back faces; an open one keeps both sides.
TEST_F(GpuRenderTest, AQuadTurnedAwayStillShowsAndSoDoSolids) {
    renderer_->BeginFrame(TopView());
    // The half turn is applied first and the shift second, so the quad stays at x = -2 and shows
    // the camera its back.
    glm::mat4 away =
        glm::rotate(glm::translate(glm::mat4(1), {-2, 0, 0}), glm::radians(180.0f), {0, 1, 0});
    renderer_->DrawMesh(quad_, Material::Unlit({0, 1, 0, 1}), away);
    renderer_->DrawMesh(ball_, Material::Unlit({1, 0, 0, 1}),
                        glm::translate(glm::mat4(1), {2, 0, 0}));
    renderer_->EndFrame();
    Image image = renderer_->ReadPixels();
    EXPECT_GT(PixelAt(image, -2, 0).g, 200);
    // The ball is closed, so its front must still be there: culling the wrong side would show its
    // inside, which an unlit colour hides, but dropping both sides would fail here.
    EXPECT_GT(PixelAt(image, 2, 0).r, 200);
}

TEST_F(GpuRenderTest, LowQualityDrawsWithoutMultisamplingAndKeepsItsShadows) {
    std::string error;
    auto low = GlRenderer::Create(ForQuality({.width = kSize, .height = kSize}, RenderQuality::Low),
                                  &error);
    ASSERT_NE(low, nullptr) << error;
    // Zero stands for no multisampling at all.
    EXPECT_EQ(low->MsaaSamples(), 0);
    EXPECT_EQ(low->ShadowMapSize(), 1024);
    MeshId post = low->CreateMesh(MakeCylinder(0.5f, 0.25f));
    MeshId board = low->CreateMesh(MakeQuad(12, 12));
    // The same light, post and sample points as in the slanted light test, so the same distances
    // apply: shadow at 0.95, lit board at -0.95 and 3.
    low->BeginFrame(TopView(glm::normalize(glm::vec3(1, 0, -1))));
    low->DrawMesh(board, BlueBoard(), glm::translate(glm::mat4(1), {0, 0, -0.3f}));
    low->DrawMesh(post, Material(Matte(), {0.9f, 0.6f, 0.3f, 1}),
                  glm::scale(glm::translate(glm::mat4(1), {0, 0, 0.5f}), {1, 4, 1}));
    low->EndFrame();
    Image image = low->ReadPixels();
    int downwind = Luma(PixelAt(image, 0.95f, 0));
    int upwind = Luma(PixelAt(image, -0.95f, 0));
    EXPECT_LT(downwind, upwind * 0.8) << "the one-tap filter still shows the post's shadow";
    EXPECT_GT(Luma(PixelAt(image, 3.0f, 0)), upwind * 0.95) << "and where it ends";
}

// The scene drawn at half size and stretched, filtered, under an interface drawn at full size:
// the plank's edge blends over a pixel, the rectangle's edges (on odd pixels, which a half-size
// target could not place) stay hard.
TEST_F(GpuRenderTest, AScaledSceneIsStretchedUnderAFullSizeInterface) {
    std::string error;
    auto scaled = GlRenderer::Create(
        {.width = kSize, .height = kSize, .msaaSamples = 0, .sceneScale = 0.5f}, &error);
    ASSERT_NE(scaled, nullptr) << error;
    EXPECT_EQ(scaled->SceneWidth(), kSize / 2);
    EXPECT_EQ(scaled->SceneHeight(), kSize / 2);
    // Four units wide and moved to x = -2, the plank fills the left half of the view, and its
    // right edge falls at column 80 of the full-size picture.
    MeshId half = scaled->CreateMesh(MakeQuad(4, 8));
    scaled->BeginFrame(TopView());
    scaled->DrawMesh(half, Material::Unlit({1, 0, 0, 1}), glm::translate(glm::mat4(1), {-2, 0, 0}));
    // Covers columns 41 to 80 and rows 21 to 50. Column 41 would be 20.5 in the half-size scene,
    // so hard edges here prove that the interface skips the scaling.
    scaled->DrawRect({41, 21, 40, 30}, {1, 1, 1, 1});
    scaled->EndFrame();
    Image image = scaled->ReadPixels();
    ASSERT_EQ(image.width, kSize);
    ASSERT_EQ(image.height, kSize);
    EXPECT_EQ(PixelAt(image, -2, -2), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(image, 2, -2), glm::u8vec4(0, 0, 0, 255));
    int blended = 0;
    // Looks at the six columns from 77 to 82, around the plank's edge, on row 140, well below the
    // rectangle.
    for (int x = kSize / 2 - 3; x < kSize / 2 + 3; ++x) {
        std::uint8_t red = image.At(x, kSize - 20).r;
        blended += red > 10 && red < 245 ? 1 : 0;
    }
    EXPECT_GE(blended, 1) << "the plank's edge is stretched from fewer pixels";
    const int row = 35;
    EXPECT_EQ(image.At(40, row), glm::u8vec4(255, 0, 0, 255)) << "left of the rectangle";
    EXPECT_EQ(image.At(41, row), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(image.At(80, row), glm::u8vec4(255, 255, 255, 255));
    // The rectangle's last column is 80, and the plank already ended there, so the next pixel is
    // the clear colour.
    EXPECT_EQ(image.At(81, row), glm::u8vec4(0, 0, 0, 255)) << "right of the rectangle";
    EXPECT_EQ(image.At(60, 20), glm::u8vec4(255, 0, 0, 255)) << "above it";
    EXPECT_EQ(image.At(60, 21), glm::u8vec4(255, 255, 255, 255));
}

// GLES 3 cannot stretch a multisampled scene, so a scale never takes its smooth edges.
TEST_F(GpuRenderTest, OnlyASingleSampledSceneIsDrawnSmaller) {
    struct Case {
        const char* name;
        GlRendererConfig config;
        // The scene's width expected for an output 160 wide; the loop doubles it after the resize.
        int sceneWidth;
    } cases[] = {
        {"low quality", ForQuality({.width = kSize, .height = kSize}, RenderQuality::Low),
         kSize / 2},
        {"high quality", ForQuality({.width = kSize, .height = kSize}, RenderQuality::High), kSize},
        {"multisampled, asked to scale",
         {.width = kSize, .height = kSize, .msaaSamples = 4, .sceneScale = 0.5f},
         kSize},
    };
    for (const Case& c : cases) {
        std::string error;
        auto renderer = GlRenderer::Create(c.config, &error);
        ASSERT_NE(renderer, nullptr) << c.name << ": " << error;
        EXPECT_EQ(renderer->SceneWidth(), c.sceneWidth) << c.name;
        // Just the width doubles. The scene must follow at the same ratio: low quality goes from
        // 80 to 160, the multisampled cases from 160 to 320.
        renderer->Resize(kSize * 2, kSize);
        EXPECT_EQ(renderer->SceneWidth(), c.sceneWidth * 2) << c.name << ", resized";
        EXPECT_EQ(renderer->Width(), kSize * 2) << c.name;
    }
}

// A phone's canvas at three device pixels per point: the low-quality scene keeps to its pixel
// budget, at a quarter of each side, and is still stretched over the whole output.
TEST_F(GpuRenderTest, ALargeLowQualityOutputDrawsAQuarterSizeScene) {
    std::string error;
    auto low =
        GlRenderer::Create(ForQuality({.width = 1170, .height = 2532}, RenderQuality::Low), &error);
    ASSERT_NE(low, nullptr) << error;
    // A quarter of 1170 is 292.5, expected as 293; a quarter of 2532 is exactly 633.
    EXPECT_EQ(low->SceneWidth(), 293);
    EXPECT_EQ(low->SceneHeight(), 633);
    // TopView's aspect of 1 spreads its 8 by 8 units over the tall output, and the board is larger
    // than that both ways, so every pixel should be red.
    MeshId board = low->CreateMesh(MakeQuad(20, 40));
    low->BeginFrame(TopView());
    low->DrawMesh(board, Material::Unlit({1, 0, 0, 1}), glm::mat4(1));
    low->EndFrame();
    Image image = low->ReadPixels();
    ASSERT_EQ(image.width, 1170);
    // The four corners and the middle: a scene that was not stretched over the whole output would
    // leave some of them unpainted.
    for (auto [x, y] : {std::pair{0, 0}, {1169, 0}, {585, 1266}, {0, 2531}, {1169, 2531}})
        EXPECT_EQ(image.At(x, y), glm::u8vec4(255, 0, 0, 255)) << x << "," << y;
}

TEST(Png, UnwritablePathAndMissingFileFailCleanly) {
    // The folder does not exist, so the file cannot be created, and the failure has to come back
    // as false.
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", Image::Filled(2, 2, {1, 2, 3, 255})));
    // Reading has no separate error result here: an empty image is how the failure shows.
    EXPECT_TRUE(ReadPng("/nonexistent-dir/x.png").Empty());
}

}  // namespace
}  // namespace engine::render
