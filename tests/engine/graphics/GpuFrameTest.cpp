// A real frame on a headless GLES3 context: a panel seen by the main camera shows up in the
// read-back pixels in its colour, and a still frame is left out without losing the picture.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/GlRenderer.h"

namespace engine {
namespace {

constexpr int kSize = 96;

class GpuFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context = platform::HeadlessContext::Create(&error);
        if (!context) GTEST_SKIP() << "EGL surfaceless GLES3 is unavailable: " << error;
        auto renderer = render::GlRenderer::Create(
            {.width = kSize, .height = kSize, .shadowMapSize = 512}, &error);
        ASSERT_NE(renderer, nullptr) << error;
        gl = renderer.get();
        runtime = std::make_unique<Runtime>();
        runtime->input().SetScreenSize(kSize, kSize);
        system = &runtime->AddSystem<RenderSystem>(*runtime, std::move(renderer));

        // The board is seen from +Z: the camera stands there and turns round to look down -Z.
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({1.0f, 0.5f, 10.0f});
        cam->transform()->SetEulerAngles({0, 180, 0});
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = {0.05f, 0.05f, 0.3f, 1};
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({20, 180, 0});  // shining down -Z onto the top faces
        sun->AddComponent<Light>()->shadows = false;

        // Plastic rather than metal: the colour shows, not the reflection.
        auto paint = render::Material::Metal({0.85f, 0.55f, 0.25f, 1}, 1.0f);
        paint.Set("metallic", 0.0f);
        panel = GameObject::Create("Panel")->AddComponent<MeshRenderer>();
        panel->SetMesh(MeshAsset::Quad(2, 1));
        panel->SetSharedMaterial(std::make_shared<render::Material>(paint));
        panel->transform()->SetPosition({-2.0f, -1.0f, 0.0f});
    }

    // The pixel at a world point's projection.
    glm::u8vec4 PixelAt(const render::Image& frame, glm::vec3 world) const {
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        return frame.At(static_cast<int>(screen.x), kSize - 1 - static_cast<int>(screen.y));
    }

    std::unique_ptr<platform::HeadlessContext> context;
    std::unique_ptr<Runtime> runtime;  // before the context goes, so the GL objects go first
    render::GlRenderer* gl = nullptr;  // behind the render system's still-frame filter
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
    MeshRenderer* panel = nullptr;
};

TEST_F(GpuFrameTest, PanelShowsItsColourAtItsProjectedCentre) {
    runtime->Step(1.0f / 60);
    render::Image frame = system->ReadPixels();
    ASSERT_EQ(frame.width, kSize);

    glm::u8vec4 centre = PixelAt(frame, panel->transform()->position());
    EXPECT_GT(centre.r, centre.g) << "the paint is warm";
    EXPECT_GT(centre.g, centre.b);
    EXPECT_GT(centre.r, 100);
    glm::u8vec4 corner = frame.At(kSize - 2, 1);
    EXPECT_GT(corner.b, corner.r) << "the background stays the camera's colour";
}

// A still frame reaches no GL draw, yet the picture read back is the current one; the frame
// after a move draws at once and shows the panel where it went.
TEST_F(GpuFrameTest, AStillFrameIsNotDrawnAndAMoveIsDrawnAtOnce) {
    runtime->Step(1.0f / 60);
    ASSERT_TRUE(system->FrameDrawn());
    const render::Image drawn = system->ReadPixels();
    const int drawCalls = system->renderer().Stats().drawCalls;
    ASSERT_GT(drawCalls, 0);

    for (int i = 0; i < 10; ++i) {
        runtime->Step(1.0f / 60);
        EXPECT_FALSE(system->FrameDrawn()) << "still frame " << i;
        EXPECT_EQ(gl->Stats().drawCalls, 0) << "a still frame issued GL draws";
    }
    EXPECT_EQ(system->renderer().Stats().drawCalls, drawCalls)
        << "the figures are the picture's on screen, not the left-out frame's";
    const render::Image still = system->ReadPixels();
    EXPECT_EQ(still.pixels, drawn.pixels) << "the picture after still frames is not the scene";

    const glm::vec3 was = panel->transform()->position();
    panel->transform()->SetPosition(was + glm::vec3(3.0f, 2.0f, 0.0f));
    runtime->Step(1.0f / 60);
    EXPECT_TRUE(system->FrameDrawn());
    const render::Image moved = system->ReadPixels();
    EXPECT_GT(PixelAt(moved, was + glm::vec3(3.0f, 2.0f, 0.0f)).r, 100) << "the panel went there";
    glm::u8vec4 left = PixelAt(moved, was);
    EXPECT_GT(left.b, left.r) << "and left its old place to the background";
}

}  // namespace
}  // namespace engine
