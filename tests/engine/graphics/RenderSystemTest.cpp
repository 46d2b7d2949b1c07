// The render system's frame on the null renderer: what it draws, from where, the overlay, and
// which frames are left out as still.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

// Each Draw leaves its tag in a list shared by the passes and issues one rectangle, so a test can
// read both the order of the calls and, through overlayQuads, their number.
class CountingPass final : public RenderPass {
public:
    void Draw(render::Renderer& renderer) override {
        order.push_back(tag);
        renderer.DrawRect({0, 0, 1, 1}, glm::vec4(1));
    }
    int tag = 0;
    // A reference, so the vector must outlive the pass.
    std::vector<int>& order;
    CountingPass(int t, std::vector<int>& o) : tag(t), order(o) {}
};

// Sets up a render system on the null renderer with a main camera and no panels. The camera and
// panels go to whichever runtime is current, normally the fixture's own.
class RenderSystemTest : public ::testing::Test {
protected:
    RenderSystemTest() {
        runtime.input().SetScreenSize(90, 160);
        // The renderer starts at 10 by 10, unlike the 90 by 160 screen, so a matching size later
        // proves that the frame resized it.
        auto renderer = std::make_unique<render::NullRenderer>(10, 10);
        // Taken before the move, since the system owns the renderer from then on; the pointer is
        // valid only while the runtime lives.
        null = renderer.get();
        system = &runtime.AddSystem<RenderSystem>(runtime, std::move(renderer));
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
    }
    // Every panel asks for the same quad and uses the same material, so panels differ only in what
    // a test changes on them.
    MeshRenderer* Panel(const char* name) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->SetMesh(MeshAsset::Quad(3, 1));
        r->SetSharedMaterial(material);
        return r;
    }

    Runtime runtime;
    render::NullRenderer* null = nullptr;
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<render::Material> material =
        std::make_shared<render::Material>(render::Material::Metal({1, 1, 1, 1}));
};

TEST_F(RenderSystemTest, DrawsEnabledRenderersOnActiveObjectsOnly) {
    Panel("shown");
    Panel("disabled")->SetEnabled(false);
    Panel("inactive")->gameObject()->SetActive(false);
    MeshRenderer* twoSlots = Panel("two slots");
    // A material in slot 1 makes the same mesh draw a second time: 1 draw for the first panel plus
    // 2 for this one gives 3.
    twoSlots->SetSharedMaterial(material, 1);
    runtime.Step(1.0f / 60);
    EXPECT_EQ(null->Stats().sceneDraws, 3);  // one, plus one per slot of the second
    EXPECT_EQ(system->meshes().size(), 1u) << "equal panels share a mesh";
}

TEST_F(RenderSystemTest, NothingThreeDimensionalWithoutAMainCamera) {
    Panel("p");
    // This is the only camera, so disabling it leaves the panel with no view to be drawn from.
    camera->SetEnabled(false);
    runtime.Step(1.0f / 60);
    EXPECT_EQ(null->Stats().sceneDraws, 0);
}

TEST_F(RenderSystemTest, RenderersEnabledBeforeTheSystemExistAreFound) {
    // Becomes the current runtime, so the camera and the panel below are made here and not in the
    // fixture's runtime.
    Runtime other;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    Panel("early");
    auto renderer = std::make_unique<render::NullRenderer>();
    render::NullRenderer* counting = renderer.get();
    // Added after the panel was enabled, so the system has to find renderers that are already
    // there.
    other.AddSystem<RenderSystem>(other, std::move(renderer));
    other.Step(1.0f / 60);
    EXPECT_EQ(counting->Stats().sceneDraws, 1);
}

TEST_F(RenderSystemTest, FrameFollowsTheScreenSize) {
    runtime.Step(1.0f / 60);
    EXPECT_EQ(null->Width(), 90);
    EXPECT_EQ(null->Height(), 160);
    EXPECT_EQ(system->ReadPixels().width, 90);
}

TEST_F(RenderSystemTest, PassesRunInOrderAndTheOverlayIsClearedEachFrame) {
    std::vector<int> order;
    CountingPass late(2, order), early(1, order);
    // The later pass is added first on purpose: the expected order of 1 then 2 must come from the
    // order values, not from the order of adding.
    system->AddPass(&late, kParticlePassOrder);
    system->AddPass(&early, kUiPassOrder);
    DebugOverlay::Text("ab", {0, 0}, 20);
    DebugOverlay::Rect({0, 0, 5, 5}, glm::vec4(1));
    runtime.Step(1.0f / 60);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(null->Stats().overlayQuads, 2 + 2 + 1);  // two passes, two glyphs, one rect
    EXPECT_EQ(system->overlay().size(), 0u);

    // The passes stay registered and draw one quad each again, while the text and the rectangle
    // were good for one frame only.
    runtime.Step(1.0f / 60);
    EXPECT_EQ(null->Stats().overlayQuads, 2) << "last frame's overlay is gone";
}

// Nothing reports a change to the render system: the frame's own draws tell it.
TEST_F(RenderSystemTest, AStillFrameIsLeftOutUntilSomethingDrawnChanges) {
    MeshRenderer* panel = Panel("p");
    // The changes add up from one entry to the next: the camera turns while the panel is already
    // hidden, so a changed view alone is enough to make a frame draw.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"an object moved",
         [&] {
             panel->transform()->SetPosition({0, 1, 0});
         }},
        {"an object hidden", [&] { panel->SetEnabled(false); }},
        {"the camera turned",
         [&] {
             camera->transform()->SetEulerAngles({0, 10, 0});
         }},
        {"the screen resized", [&] { runtime.input().SetScreenSize(100, 160); }},
    };
    runtime.Step(1.0f / 60);
    ASSERT_TRUE(system->FrameDrawn()) << "the first frame always draws";
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // With no change since the last drawn frame, this one must be left out; only then does the
        // draw after the change prove anything.
        runtime.Step(1.0f / 60);
        EXPECT_FALSE(system->FrameDrawn());
        change();
        runtime.Step(1.0f / 60);
        EXPECT_TRUE(system->FrameDrawn());
    }
    // One debug line costs two drawn frames, the one that shows it and the one that removes it;
    // the third is still again.
    DebugOverlay::Text("12", {0, 0}, 20);
    runtime.Step(1.0f / 60);
    EXPECT_TRUE(system->FrameDrawn()) << "a debug line shown";
    runtime.Step(1.0f / 60);
    EXPECT_TRUE(system->FrameDrawn()) << "the debug line is gone, which is a change too";
    runtime.Step(1.0f / 60);
    EXPECT_FALSE(system->FrameDrawn());
    EXPECT_EQ(null->Width(), 100);
}

TEST_F(RenderSystemTest, LightShinesAlongItsForwardAxis) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});  // forward (+z) turned to point down
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.5f;
    render::FrameLighting out = light->ToRender();
    // Turning (0, 0, 1) by 90 degrees about x gives (0, -1, 0). The tolerance allows for rounding
    // in the rotation.
    EXPECT_NEAR(out.direction.y, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(out.intensity, 0.5f);
}

}  // namespace
}  // namespace engine
