// What the canvas hands the renderer: order, fades, and real pixels of a label.
#include "UiFixture.h"

#include "engine/graphics/RenderSystem.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Each test passes Build its own renderer, so one can count quads without a GPU while another
// reads real pixels. Until Build has run, render and root are null and Add cannot be used without
// a parent.
class UiDrawTest : public ::testing::Test {
protected:
    void Build(std::unique_ptr<render::Renderer> renderer, int width, int height) {
        runtime.input().SetScreenSize(width, height);
        // The render system goes in first because the UI system is given a pointer to it.
        render = &runtime.AddSystem<RenderSystem>(runtime, std::move(renderer));
        runtime.AddSystem<UiSystem>(runtime, render);
        GameObject* object = GameObject::Create("Canvas");
        root = object->AddComponent<RectTransform>();
        object->AddComponent<CanvasScaler>();
        object->AddComponent<Canvas>();
    }
    // Without a parent the new object hangs directly under the canvas root. The returned pointer
    // is the component, so a caller nesting further has to fetch its RectTransform.
    template <class T>
    T* Add(const char* name, glm::vec2 size, RectTransform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, (parent ? parent : root)->transform());
        o->AddComponent<RectTransform>()->sizeDelta = size;
        return o->AddComponent<T>();
    }

    Runtime runtime;
    RenderSystem* render = nullptr;
    RectTransform* root = nullptr;
};

TEST_F(UiDrawTest, HierarchyOrderAndFadedPanels) {
    auto null = std::make_unique<render::NullRenderer>();
    render::NullRenderer* counting = null.get();
    Build(std::move(null), 1080, 1920);
    auto* panel = Add<Image>("panel", {800, 800});
    auto* icon = Add<Image>("icon", {100, 100}, panel->GetComponent<RectTransform>());
    icon->sprite = "Coin";
    auto* label = Add<Text>("label", {400, 100}, panel->GetComponent<RectTransform>());
    label->SetText("ab");
    runtime.Step(1.0f / 60);

    auto* ui = runtime.GetSystem<UiSystem>();
    // The list is depth first: the panel, then its children in creation order, icon before label.
    ASSERT_EQ(ui->drawList().size(), 3u);
    EXPECT_EQ(ui->drawList()[0], panel);
    EXPECT_EQ(ui->drawList()[2], label);
    // One quad for each of the two images and one for each glyph of "ab" makes 4.
    EXPECT_EQ(counting->Stats().overlayQuads, 1 + 1 + 2);

    // The group sits on the panel alone, yet icon and label vanish too. The count falls from 4 to
    // 0, so it covers one frame and faded graphics send no quads at all.
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;  // faded out
    runtime.Step(1.0f / 60);
    EXPECT_EQ(counting->Stats().overlayQuads, 0);
}

// Canvases draw by sortingOrder, those of one order in the order they came; a changed order
// takes effect the next frame.
TEST_F(UiDrawTest, CanvasesDrawBySortingOrderTiesInTheOrderTheyCame) {
    Build(std::make_unique<render::NullRenderer>(), 1080, 1920);
    // This ties with the third canvas of the loop below. Built earlier, its image has to come
    // before images[2].
    root->gameObject()->GetComponent<Canvas>()->sortingOrder = 5;
    Image* first = Add<Image>("first", {10, 10});
    std::vector<Image*> images;
    for (int order : {9, 0, 5, 0}) {
        GameObject* object = GameObject::Create("Canvas");
        object->AddComponent<RectTransform>();
        object->AddComponent<CanvasScaler>();
        object->AddComponent<Canvas>()->sortingOrder = order;
        GameObject* child = GameObject::Create("image", object->transform());
        child->AddComponent<RectTransform>()->sizeDelta = {10, 10};
        images.push_back(child->AddComponent<Image>());
    }
    runtime.Step(1.0f / 60);
    auto* ui = runtime.GetSystem<UiSystem>();
    // The orders 9, 0, 5, 0 plus the fixture's 5 sort to 0, 0, 5, 5, 9, which gives images 1 and
    // 3, first, image 2, image 0.
    std::vector<Graphic*> expected{images[1], images[3], first, images[2], images[0]};
    EXPECT_EQ(ui->drawList(), expected);

    images[0]->gameObject()->GetComponentInParent<Canvas>()->sortingOrder = -1;
    runtime.Step(1.0f / 60);
    expected = {images[0], images[1], images[3], first, images[2]};
    EXPECT_EQ(ui->drawList(), expected);
}

TEST_F(UiDrawTest, LabelPixelsStandOutFromTheBackground) {
    std::string error;
    auto context = platform::HeadlessContext::Create(&error);
    // A machine without such a context skips the test instead of failing it.
    if (!context) GTEST_SKIP() << "EGL surfaceless GLES3 is unavailable: " << error;
    auto gl =
        render::GlRenderer::Create({.width = 108, .height = 192, .shadowMapSize = 256}, &error);
    ASSERT_NE(gl, nullptr) << error;
    Build(std::move(gl), 108, 192);  // a tenth of the reference screen

    auto* background = Add<Image>("background", {0, 0});
    // Stretched with a zero size, the background fills the whole canvas, corners included.
    background->GetComponent<RectTransform>()->Stretch();
    background->SetColor({0.1f, 0.2f, 0.5f, 1});
    auto* label = Add<Text>("label", {1000, 400});
    label->SetText("WIN");
    label->fontSize = 300;
    label->alignment = TextAnchor::MiddleCenter;
    label->SetColor({1, 1, 1, 1});
    runtime.Step(1.0f / 60);

    render::Image frame = render->ReadPixels();
    ASSERT_EQ(frame.width, 108);
    int bright = 0;
    // At a tenth of the scale the label's box is about 100 by 40 pixels around the centre (54,
    // 96), and this window lies inside it. Background red is near 26, so a value above 150 can
    // only come from the white glyphs.
    for (int y = 80; y < 112; ++y)
        for (int x = 10; x < 98; ++x)
            if (frame.At(x, y).r > 150) ++bright;
    EXPECT_GT(bright, 50) << "glyph pixels in the label's box";
    glm::u8vec4 outside = frame.At(5, 5);
    // Red 0.1 * 255 is about 26 and blue 0.5 * 255 about 128, with 3 steps left for rounding.
    EXPECT_NEAR(outside.r, 26, 3);
    EXPECT_NEAR(outside.b, 128, 3);
}

}  // namespace
}  // namespace engine
