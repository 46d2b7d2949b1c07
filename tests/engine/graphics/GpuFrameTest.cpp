// A real frame on a headless GLES3 context: a panel seen by the main camera shows up in the
// read-back pixels in its colour.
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

TEST(GpuFrameTest, PanelShowsItsColourAtItsProjectedCentre) {
    std::string error;
    auto context = platform::HeadlessContext::Create(&error);
    if (!context) GTEST_SKIP() << "EGL surfaceless GLES3 is unavailable: " << error;
    auto gl =
        render::GlRenderer::Create({.width = kSize, .height = kSize, .shadowMapSize = 512}, &error);
    ASSERT_NE(gl, nullptr) << error;

    Runtime runtime;
    runtime.input().SetScreenSize(kSize, kSize);
    RenderSystem& system = runtime.AddSystem<RenderSystem>(runtime, std::move(gl));

    // The board is seen from +Z: the camera stands there and turns round to look down -Z.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({1.0f, 0.5f, 10.0f});
    cam->transform()->SetEulerAngles({0, 180, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = {0.05f, 0.05f, 0.3f, 1};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({20, 180, 0});  // shining down -Z onto the top faces
    sun->AddComponent<Light>()->shadows = false;

    // Plastic rather than metal: the colour shows, not the reflection.
    auto paint = render::Material::Metal({0.85f, 0.55f, 0.25f, 1}, 1.0f);
    paint.Set("metallic", 0.0f);
    auto* panel = GameObject::Create("Panel")->AddComponent<MeshRenderer>();
    panel->SetMesh(MeshAsset::Quad(2, 1));
    panel->SetSharedMaterial(std::make_shared<render::Material>(paint));
    panel->transform()->SetPosition({-2.0f, -1.0f, 0.0f});

    runtime.Step(1.0f / 60);
    render::Image frame = system.ReadPixels();
    ASSERT_EQ(frame.width, kSize);

    // Where the panel's centre lands; screen y is up, image rows go down.
    glm::vec3 screen = camera->WorldToScreenPoint(panel->transform()->position());
    glm::u8vec4 centre =
        frame.At(static_cast<int>(screen.x), kSize - 1 - static_cast<int>(screen.y));
    EXPECT_GT(centre.r, centre.g) << "the paint is warm";
    EXPECT_GT(centre.g, centre.b);
    EXPECT_GT(centre.r, 100);
    glm::u8vec4 corner = frame.At(kSize - 2, 1);
    EXPECT_GT(corner.b, corner.r) << "the background stays the camera's colour";
}

}  // namespace
}  // namespace engine
