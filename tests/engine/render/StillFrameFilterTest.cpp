// The still-frame filter in front of the null renderer: a frame equal to the last drawn one is
// left out, and every kind of change a player could see draws again at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/StillFrameFilter.h"

namespace engine::render {
namespace {

// One frame's worth of what a game hands the renderer: a board mesh, a light and a camera,
// particles, and an interface of a rectangle, an image and a label.
struct Scene {
    FrameSettings settings;
    glm::mat4 model{1.0f};
    Material material = Material::Metal({0.8f, 0.6f, 0.4f, 1});
    PropertyBlock overrides;
    // One particle from the start, so that a change can move or fade particles[0].
    std::vector<Particle> particles{Particle{}};
    Rect panel{10, 20, 100, 50};
    glm::vec4 panelColour{1, 1, 1, 0.5f};
    TextureId picture = 0;
    Fill fill;
    std::string label = "Level 3";
    glm::vec4 labelColour{1, 1, 1, 1};
    FontId font = 0;
};

class StillFrameFilterTest : public ::testing::Test {
protected:
    StillFrameFilterTest() {
        auto behind = std::make_unique<NullRenderer>(90, 160);
        // Taken before the move, which leaves behind empty. filter owns the renderer from then on,
        // so this pointer is good only as long as filter is.
        null = behind.get();
        filter = std::make_unique<StillFrameFilter>(std::move(behind));
        mesh = filter->CreateMesh(MakeQuad(1, 1));
        scene.picture = filter->CreateTexture(Image::Filled(2, 2, {255, 0, 0, 255}));
    }

    // Runs one frame of the scene; true when it was drawn.
    bool Frame() {
        filter->BeginFrame(scene.settings);
        // An empty block is passed as null, so setting the first override turns a call without a
        // block into one with a block.
        filter->DrawMesh(mesh, scene.material, scene.model,
                         scene.overrides.Empty() ? nullptr : &scene.overrides);
        filter->DrawParticles(scene.particles);
        filter->DrawRect(scene.panel, scene.panelColour);
        filter->DrawImage(scene.panel, scene.picture, glm::vec4(1), scene.fill);
        filter->DrawTextIn(scene.font, scene.label, {5, 5}, 24, scene.labelColour);
        filter->EndFrame();
        return filter->FrameDrawn();
    }
    // Draws the scene until it is still: the first frame draws, the next is left out.
    void Settle() {
        // ASSERT_TRUE returns from the function it stands in, so a failure here ends Settle, not
        // the test that called it.
        ASSERT_TRUE(Frame());
        ASSERT_FALSE(Frame()) << "an unchanged frame is drawn again";
    }

    NullRenderer* null = nullptr;
    std::unique_ptr<StillFrameFilter> filter;
    MeshId mesh = 0;
    Scene scene;
};

TEST_F(StillFrameFilterTest, AStillSceneDrawsOnceThenIsLeftOut) {
    ASSERT_TRUE(Frame());
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(Frame()) << "frame " << i;
    // Frame() reports on one frame at a time; the counter covers all 31 and would show a frame
    // drawn behind a false answer.
    EXPECT_EQ(filter->framesDrawn(), 1u);
}

struct Change {
    const char* name;
    // The filter comes along because a resize or a requested redraw is a call on it and leaves the
    // scene's own data as it was.
    std::function<void(Scene&, StillFrameFilter&)> apply;
};

TEST_F(StillFrameFilterTest, EveryVisibleChangeDrawsAtOnceAndOnlyOnce) {
    // The scene is not reset between entries, so each change is made on top of the earlier ones
    // and must set a value that differs from the present one: panelColour.a goes from 0.5 to 0.6.
    const Change changes[] = {
        {"a moved object", [](Scene& s, StillFrameFilter&) { s.model[3].x += 0.01f; }},
        {"a turned object", [](Scene& s, StillFrameFilter&) { s.model[0].y = 0.1f; }},
        {"a material colour", [](Scene& s, StillFrameFilter&) { s.material.color.g = 0.5f; }},
        {"a kind's parameter",
         [](Scene& s, StillFrameFilter&) { s.material.Set("roughness", 0.9f); }},
        {"an override of the colour",
         [](Scene& s, StillFrameFilter&) {
             s.overrides.SetColor("_Color", {0, 1, 0, 1});
         }},
        {"the camera", [](Scene& s, StillFrameFilter&) { s.settings.camera.view[3].z = -2; }},
        {"the light", [](Scene& s, StillFrameFilter&) { s.settings.light.intensity = 0.5f; }},
        {"the light's shadows",
         [](Scene& s, StillFrameFilter&) { s.settings.light.shadows = false; }},
        {"the background", [](Scene& s, StillFrameFilter&) { s.settings.clearColor.r = 0.3f; }},
        {"a particle moving",
         [](Scene& s, StillFrameFilter&) { s.particles[0].position.y += 0.001f; }},
        {"a particle born", [](Scene& s, StillFrameFilter&) { s.particles.push_back({}); }},
        {"a particle fading", [](Scene& s, StillFrameFilter&) { s.particles[0].color.a = 0.9f; }},
        {"a panel sliding", [](Scene& s, StillFrameFilter&) { s.panel.y += 1; }},
        {"a panel fading", [](Scene& s, StillFrameFilter&) { s.panelColour.a = 0.6f; }},
        {"an image filling", [](Scene& s, StillFrameFilter&) { s.fill.amount = 0.5f; }},
        {"another picture", [](Scene& s, StillFrameFilter&) { s.picture += 1; }},
        {"a label's text", [](Scene& s, StillFrameFilter&) { s.label = "Level 4"; }},
        {"a label's colour", [](Scene& s, StillFrameFilter&) { s.labelColour.b = 0.5f; }},
        {"a label's font", [](Scene& s, StillFrameFilter&) { s.font = 1; }},
        {"a resize", [](Scene&, StillFrameFilter& f) { f.Resize(100, 160); }},
        {"a destroyed texture still drawn",
         [](Scene& s, StillFrameFilter& f) { f.DestroyTexture(s.picture); }},
        {"a redraw asked for", [](Scene&, StillFrameFilter& f) { f.RedrawNextFrame(); }},
    };
    // Without this the first frame would be drawn simply for being the first, and the first entry
    // would prove nothing.
    Settle();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(scene, *filter);
        // The second frame is left out only if the changed one became the frame to compare with. A
        // filter that went on comparing with the settled scene would draw every frame from here.
        EXPECT_TRUE(Frame()) << "the change is not drawn";
        EXPECT_FALSE(Frame()) << "the frame after the change is drawn again";
    }
}

TEST_F(StillFrameFilterTest, TheSameDrawsInAnotherOrderAreAnotherPicture) {
    // The overlay draws in call order, so two panels swapped change what is on top.
    auto twoPanels = [&](bool swapped) {
        // Both rectangles cover the same area and only their order differs, white then blue or
        // blue then white, so a comparison that ignored order would take the two frames for one.
        filter->BeginFrame(scene.settings);
        filter->DrawRect({0, 0, 10, 10}, swapped ? glm::vec4(0, 0, 1, 1) : glm::vec4(1));
        filter->DrawRect({0, 0, 10, 10}, swapped ? glm::vec4(1) : glm::vec4(0, 0, 1, 1));
        filter->EndFrame();
        return filter->FrameDrawn();
    };
    ASSERT_TRUE(twoPanels(false));
    ASSERT_FALSE(twoPanels(false));
    EXPECT_TRUE(twoPanels(true));
}

TEST_F(StillFrameFilterTest, PixelsAskedForAfterALeftOutFrameDrawItFirst) {
    Settle();
    // Settle ends on a left-out frame, so the count here is 1. The first read has to draw that
    // frame, which makes it 2; the second read finds it drawn and leaves the count alone.
    const auto drawn = filter->framesDrawn();
    EXPECT_EQ(filter->ReadPixels().width, 90);
    EXPECT_EQ(filter->framesDrawn(), drawn + 1) << "a window's back buffer is gone after a swap";
    EXPECT_EQ(filter->ReadPixels().width, 90);
    EXPECT_EQ(filter->framesDrawn(), drawn + 1) << "the frame is drawn once, not per read";
}

TEST_F(StillFrameFilterTest, WithSkippingOffEveryFrameDraws) {
    filter->SetSkipping(false);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Frame());
    filter->SetSkipping(true);
    // Left out at once: a frame drawn while skipping was off still serves as the last drawn one,
    // so nothing has to settle again.
    EXPECT_FALSE(Frame());
}

}  // namespace
}  // namespace engine::render
