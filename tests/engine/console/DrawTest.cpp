// What the open console puts on the debug overlay: a dark translucent backdrop over the top
// half and the rows, newest at the bottom, each led by its level in the level's colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "engine/console/ConsoleView.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

// Keeps each frame's overlay draws for the test to read.
class RecordingRenderer final : public render::Renderer {
public:
    struct Text {
        std::string text;
        glm::vec2 position;
        glm::vec4 color;
    };
    struct Box {
        render::Rect rect;
        glm::vec4 color;
    };

    // Meshes and textures take their ids from one counter, incremented first, so the ids start at
    // 1 and 0 is not handed out.
    render::MeshId CreateMesh(const render::Mesh&) override { return ++ids_; }
    void DestroyMesh(render::MeshId) override {}
    render::TextureId CreateTexture(const render::Image&) override { return ++ids_; }
    void DestroyTexture(render::TextureId) override {}
    void Resize(int width, int height) override {
        width_ = width;
        height_ = height;
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void BeginFrame(const render::FrameSettings&) override {
        // Dropping the last frame's draws here leaves texts and boxes with the latest frame alone,
        // so the tests can check exact sizes after many frames.
        texts.clear();
        boxes.clear();
    }
    void DrawMesh(render::MeshId, const render::Material&, const glm::mat4&,
                  const render::PropertyBlock*) override {}
    void DrawParticles(std::span<const render::Particle>) override {}
    void DrawRect(const render::Rect& rect, const glm::vec4& color) override {
        boxes.push_back({rect, color});
    }
    void DrawImage(const render::Rect& rect, render::TextureId, const glm::vec4& tint,
                   const render::Fill&) override {
        boxes.push_back({rect, tint});
    }
    void DrawText(std::string_view text, glm::vec2 position, float, const glm::vec4& color,
                  render::TextAlign) override {
        // The view is copied into a string because the caller's characters need not outlive the
        // call, while the tests read the text after the frame.
        texts.push_back({std::string(text), position, color});
    }
    glm::vec2 MeasureText(std::string_view text, float size) const override {
        // A made-up fixed-width font: four characters at size 10 measure 20 by 10.
        return {static_cast<float>(text.size()) * size * 0.5f, size};
    }
    void EndFrame() override {}
    render::Image ReadPixels() override { return render::Image::Filled(1, 1, {0, 0, 0, 255}); }
    const render::RenderStats& Stats() const override { return stats_; }

    std::vector<Text> texts;
    std::vector<Box> boxes;

private:
    int width_ = 1, height_ = 1;
    render::MeshId ids_ = 0;
    render::RenderStats stats_;
};

class DrawTest : public ConsoleFixture {
protected:
    // The base constructor has started the console by now, so the render system joins a runtime
    // that already has one. The raw pointer is taken before the move, which leaves renderer empty;
    // recorded owns nothing and must not be used once the runtime is gone.
    DrawTest() {
        auto renderer = std::make_unique<RecordingRenderer>();
        recorded = renderer.get();
        runtime.AddSystem<RenderSystem>(runtime, std::move(renderer));
    }
    bool Drawn() const { return !recorded->boxes.empty() || !recorded->texts.empty(); }

    RecordingRenderer* recorded = nullptr;
};

TEST_F(DrawTest, DrawsOnlyWhileOpen) {
    Log::Info("hello");
    Frame();
    EXPECT_FALSE(Drawn());
    Press(Key::BackQuote);
    EXPECT_TRUE(Drawn()) << "the frame it opens in already shows it";
    Frame();
    EXPECT_TRUE(Drawn()) << "and every frame after";
    // Press steps a second frame after the key goes up, so the lists have been emptied since the
    // console closed.
    Press(Key::BackQuote);
    EXPECT_FALSE(Drawn());
}

TEST_F(DrawTest, ABackdropOverTheTopHalfAndTheRowsWithTheirLevels) {
    Log::Info("loaded level 3");
    Log::Warning("slow frame");
    Log::Error("missing sprite");
    console->Open();
    Frame();

    ASSERT_EQ(recorded->boxes.size(), 1u);
    const RecordingRenderer::Box& backdrop = recorded->boxes[0];
    EXPECT_EQ(backdrop.rect.x, 0.0f);
    EXPECT_EQ(backdrop.rect.y, 0.0f);
    EXPECT_EQ(backdrop.rect.width, kWidth);
    // Overlay y grows downwards from the top, unlike input y, so the half that starts at 0 is the
    // top one: 960 / 2 = 480 pixels.
    EXPECT_EQ(backdrop.rect.height, kHeight / 2);
    EXPECT_GT(backdrop.color.a, 0.5f);
    EXPECT_LT(backdrop.color.a, 1.0f) << "the game shows through";
    EXPECT_LT(backdrop.color.r + backdrop.color.g + backdrop.color.b, 0.3f);

    const auto& rows = recorded->texts;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "[info] loaded level 3");
    EXPECT_EQ(rows[1].text, "[warning] slow frame");
    EXPECT_EQ(rows[2].text, "[error] missing sprite");
    EXPECT_LT(rows[0].position.y, rows[1].position.y) << "older lines above";
    EXPECT_LT(rows[1].position.y, rows[2].position.y);
    EXPECT_LT(rows[2].position.y, kHeight / 2.0f);
    // The newest row must start within three line heights above 480, which leaves the view some
    // room for a margin.
    EXPECT_GT(rows[2].position.y, kHeight / 2.0f - 3 * ConsoleView(kWidth, kHeight).lineHeight())
        << "the newest sits at the bottom of the backdrop";

    // Grey, yellow, red.
    glm::vec4 info = rows[0].color, warning = rows[1].color, error = rows[2].color;
    EXPECT_NEAR(info.r, info.g, 0.05f);
    EXPECT_NEAR(info.g, info.b, 0.05f);
    EXPECT_GT(info.r, 0.6f);
    EXPECT_GT(warning.r, 0.8f);
    EXPECT_GT(warning.g, 0.7f);
    EXPECT_LT(warning.b, 0.5f);
    EXPECT_GT(error.r, 0.8f);
    EXPECT_LT(error.g, 0.5f);
    EXPECT_LT(error.b, 0.5f);
}

TEST_F(DrawTest, AScrolledBackViewShowsOlderRowsAndHowManyAreBelow) {
    const int rows = ConsoleView(kWidth, kHeight).rows();
    LogLines(100);
    console->Open();
    Press(Key::Up);
    Press(Key::Up);

    const auto& texts = recorded->texts;
    // One text for each row and then the footer, which comes last. The size is asserted because
    // the indexes below depend on it.
    ASSERT_EQ(static_cast<int>(texts.size()), rows + 1);
    EXPECT_EQ(texts[rows - 1].text, "[info] line 97");
    EXPECT_EQ(texts[0].text, "[info] line " + std::to_string(98 - rows));
    EXPECT_EQ(texts[rows].text, "2 newer below");
}

TEST_F(DrawTest, MultiLineEntriesStayOnTheirRow) {
    Log::Error("first\nsecond");
    console->Open();
    Frame();
    // The line break becomes a space, so one entry stays one draw and cannot run into the row
    // below.
    ASSERT_EQ(recorded->texts.size(), 1u);
    EXPECT_EQ(recorded->texts[0].text, "[error] first second");
}

TEST_F(DrawTest, AColourTaggedLineIsDrawnInItsColourWithoutTheTag) {
    Log::Warning("<color=#3366FF>[[Managers.GameManager.Start] [Line:12]] \u27A1 Loaded</color>");
    Log::Info("<color=#3366FF>half a tag");
    console->Open();
    Frame();
    const auto& rows = recorded->texts;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "[warning] [[Managers.GameManager.Start] [Line:12]] \u27A1 Loaded");
    // 0x33 is 51 and 51 / 255 = 0.2; 0x66 gives 0.4 and 0xFF gives 1. The tag's colour replaces
    // the level's for the whole row, level prefix included, as a row is one draw with one colour.
    EXPECT_NEAR(rows[0].color.r, 0x33 / 255.0f, 1e-6f);
    EXPECT_NEAR(rows[0].color.g, 0x66 / 255.0f, 1e-6f);
    EXPECT_NEAR(rows[0].color.b, 1.0f, 1e-6f);
    EXPECT_EQ(rows[0].color.a, 1.0f);
    EXPECT_EQ(rows[1].text, "[info] <color=#3366FF>half a tag") << "not a tag: shown as written";
    EXPECT_EQ(rows[1].color, ConsoleView::ColourOf(LogLevel::Info));
}

}  // namespace
}  // namespace engine
