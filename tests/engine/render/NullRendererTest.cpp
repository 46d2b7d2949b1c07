// The renderer that draws nothing still accepts the whole interface.
#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"
#include "engine/render/Shapes.h"

namespace engine::render {
namespace {

TEST(NullRenderer, CountsSubmissionsPerFrame) {
    NullRenderer renderer(320, 480);
    MeshId quad = renderer.CreateMesh(MakeQuad(1, 1));
    MeshId ball = renderer.CreateMesh(MakeSphere(0.5f));
    EXPECT_NE(quad, ball);
    renderer.BeginFrame({});
    renderer.DrawMesh(quad, Material{}, glm::mat4(1), nullptr);
    renderer.DrawMesh(ball, Material{}, glm::mat4(1), nullptr);
    // Particles are counted one by one, not per call: this single call adds 3.
    Particle sparks[3];
    renderer.DrawParticles(sparks);
    renderer.DrawRect({0, 0, 10, 10}, glm::vec4(1));
    renderer.EndFrame();
    // The counts stay readable after EndFrame and go back to zero at the next BeginFrame.
    EXPECT_EQ(renderer.Stats().sceneDraws, 2);
    EXPECT_EQ(renderer.Stats().particles, 3);
    EXPECT_EQ(renderer.Stats().overlayQuads, 1);
    // Submissions are counted, but nothing is drawn, so the number of draw calls stays at zero.
    EXPECT_EQ(renderer.Stats().drawCalls, 0);
    renderer.BeginFrame({});
    EXPECT_EQ(renderer.Stats().sceneDraws, 0);
}

TEST(NullRenderer, MeasuresTextAndReadsBackItsSize) {
    NullRenderer renderer(320, 480);
    // Only a positive width is required, so layout code has something to work with; the exact
    // measure is left open.
    EXPECT_GT(renderer.MeasureText("Play", 24.0f).x, 0.0f);
    renderer.Resize(100, 50);
    Image frame = renderer.ReadPixels();
    // The image takes the size given to Resize, not the one from the constructor.
    EXPECT_EQ(frame.width, 100);
    EXPECT_EQ(frame.height, 50);
}

}  // namespace
}  // namespace engine::render
