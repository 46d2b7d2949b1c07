// The painter's sprite textures: drawn and uploaded once per name, however many images show
// the sprite and for however many frames; nothing uploaded for no name or an unknown one.
#include <gtest/gtest.h>

#include <map>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// A null renderer that keeps what it was given to upload and to draw.
class RecordingRenderer final : public render::Renderer {
public:
    render::MeshId CreateMesh(const render::Mesh& m) override { return inner_.CreateMesh(m); }
    void DestroyMesh(render::MeshId m) override { inner_.DestroyMesh(m); }
    // Keyed by the id the inner renderer hands out, so the size of the map counts the distinct
    // textures made and each value keeps the size that was uploaded.
    render::TextureId CreateTexture(const render::Image& image) override {
        render::TextureId id = inner_.CreateTexture(image);
        uploads[id] = {image.width, image.height};
        return id;
    }
    void DestroyTexture(render::TextureId t) override { inner_.DestroyTexture(t); }
    void Resize(int w, int h) override { inner_.Resize(w, h); }
    int Width() const override { return inner_.Width(); }
    int Height() const override { return inner_.Height(); }
    // The list is cleared when a frame begins and not when it ends, so a test can still read the
    // last frame's images after Step returns. The uploads and the rectangle count are left alone
    // and add up over the whole run.
    void BeginFrame(const render::FrameSettings& s) override {
        inner_.BeginFrame(s);
        drawn.clear();
    }
    void DrawMesh(render::MeshId m, const render::Material& mat, const glm::mat4& model,
                  const render::PropertyBlock* o) override {
        inner_.DrawMesh(m, mat, model, o);
    }
    void DrawParticles(std::span<const render::Particle> p) override { inner_.DrawParticles(p); }
    void DrawRect(const render::Rect& r, const glm::vec4& c) override {
        inner_.DrawRect(r, c);
        ++rects;
    }
    // Textures are kept in drawing order, with zero ids included, so a test can match each entry
    // to the image that caused it.
    void DrawImage(const render::Rect& r, render::TextureId t, const glm::vec4& c,
                   const render::Fill& f) override {
        inner_.DrawImage(r, t, c, f);
        drawn.push_back(t);
    }
    void DrawText(std::string_view text, glm::vec2 p, float size, const glm::vec4& c,
                  render::TextAlign a) override {
        inner_.DrawText(text, p, size, c, a);
    }
    glm::vec2 MeasureText(std::string_view text, float size) const override {
        return inner_.MeasureText(text, size);
    }
    void EndFrame() override { inner_.EndFrame(); }
    render::Image ReadPixels() override { return inner_.ReadPixels(); }
    const render::RenderStats& Stats() const override { return inner_.Stats(); }

    std::map<render::TextureId, glm::ivec2> uploads;
    std::vector<render::TextureId> drawn;  // the textures of this frame's images
    // A running total since construction: one rectangle in each of three frames gives 3.
    int rects = 0;

private:
    render::NullRenderer inner_{1080, 1920};
};

// Twice as wide as it is high, so a swapped or squared size would show: 40 gives 80 by 40.
render::Image Wide(int size) {
    return render::Image::Filled(size * 2, size, {255, 255, 255, 255});
}

// Only "Wide" is added here, yet "Coin" must resolve too, so the test relies on a new table
// already knowing that name.
TEST(UiPainterTest, EachNamedSpriteIsUploadedOnceAtItsOwnSize) {
    SpriteTable table;
    ASSERT_TRUE(table.Add({"Wide", Wide, 40, 2.0f}));
    RecordingRenderer renderer;
    UiPainter painter(renderer, table);
    // The capture has to be in place before the first lookup, or the warning about the missing
    // name would not be counted.
    ScopedLogCapture log;

    render::TextureId coin = painter.Sprite("Coin");
    render::TextureId wide = painter.Sprite("Wide");
    EXPECT_NE(coin, 0u);
    EXPECT_NE(wide, coin);
    // Asking again must return the same id. The upload count further down shows that the repeat
    // made no second texture.
    EXPECT_EQ(painter.Sprite("Coin"), coin);
    EXPECT_EQ(painter.Sprite("Wide"), wide);
    // Zero means no texture. The empty name gets it silently, while "Missing" gets it with a
    // warning the first time it is asked for.
    EXPECT_EQ(painter.Sprite(""), 0u);
    EXPECT_EQ(painter.Sprite("Missing"), 0u);
    EXPECT_EQ(painter.Sprite("Missing"), 0u);

    // The count is checked before the map is indexed, because operator[] would add an empty entry
    // for an id that is not there and change the size.
    ASSERT_EQ(renderer.uploads.size(), 2u);
    EXPECT_EQ(renderer.uploads[coin], glm::ivec2(128, 128));
    EXPECT_EQ(renderer.uploads[wide], glm::ivec2(80, 40));
    EXPECT_EQ(log->Count(LogLevel::Warning), 1u) << "an unknown name is warned about once";
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "UI sprite 'Missing' is not registered"));
}

TEST(UiPainterTest, ImagesOfACanvasShareTheirSpritesTexturesAcrossFrames) {
    Runtime runtime;
    runtime.input().SetScreenSize(1080, 1920);
    auto owned = std::make_unique<RecordingRenderer>();
    // The reference is taken before the move, since the pointer is empty afterwards. The object
    // itself stays where it is, so the reference holds for as long as the render system keeps the
    // renderer.
    RecordingRenderer& renderer = *owned;
    auto& render = runtime.AddSystem<RenderSystem>(runtime, std::move(owned));
    runtime.AddSystem<UiSystem>(runtime, &render);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    // Five images cover the cases: a repeated name, a second name, no name and an unknown one.
    // Four of them reach DrawImage, in the order coin, circle, coin, zero; the one without a name
    // is drawn with DrawRect instead.
    for (const char* sprite : {"Coin", "Circle", "Coin", "", "Missing"}) {
        GameObject* o = GameObject::Create("icon", canvas->transform());
        o->AddComponent<RectTransform>()->sizeDelta = {100, 100};
        o->AddComponent<Image>()->sprite = sprite;
    }
    ScopedLogCapture log;
    // Three frames tell work done once from work done per frame: uploads stay at 2 and warnings at
    // 1, while rectangles reach 3.
    for (int frame = 0; frame < 3; ++frame)
        runtime.Step(1.0f / 60);

    EXPECT_EQ(renderer.uploads.size(), 2u) << "Coin and Circle, once each";
    // This stops the test on a wrong count, because the lines below index the list up to 3.
    ASSERT_EQ(renderer.drawn.size(), 4u);
    EXPECT_EQ(renderer.drawn[0], renderer.drawn[2]) << "both coins";
    EXPECT_NE(renderer.drawn[0], renderer.drawn[1]);
    EXPECT_EQ(renderer.drawn[3], 0u) << "an unknown sprite shows as the plain rectangle";
    EXPECT_EQ(renderer.rects, 3) << "no sprite and no fill: a rectangle each frame";
    EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace engine
