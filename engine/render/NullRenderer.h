// A renderer that draws nothing, for tests, tools and headless runs of the game. It hands out
// ids, counts what was submitted and measures text with the real font when it can load it.
#pragma once

#include <memory>

#include "engine/render/Renderer.h"

namespace engine::render {

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(int width = 540, int height = 960,
                          const std::string& fontPath = kDefaultFontPath);

    MeshId CreateMesh(const Mesh&) override { return nextId_++; }
    void DestroyMesh(MeshId) override {}
    TextureId CreateTexture(const Image&) override { return nextId_++; }
    void DestroyTexture(TextureId) override {}

    void Resize(int width, int height) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void BeginFrame(const FrameSettings&) override { stats_ = {}; }
    void DrawMesh(MeshId, const Material&, const glm::mat4&, const PropertyBlock*) override {
        ++stats_.sceneDraws;
    }
    void DrawParticles(std::span<const Particle> particles) override;
    void DrawRect(const Rect&, const glm::vec4&) override { ++stats_.overlayQuads; }
    void DrawImage(const Rect&, TextureId, const glm::vec4&, const Fill&) override {
        ++stats_.overlayQuads;
    }
    void DrawText(std::string_view text, glm::vec2, float, const glm::vec4&, TextAlign) override;
    glm::vec2 MeasureText(std::string_view text, float size) const override;
    FontId LoadFont(const std::string& path) override { return fonts_.Load(path); }
    void DrawTextIn(FontId, std::string_view text, glm::vec2 position, float size,
                    const glm::vec4& color, TextAlign align) override {
        DrawText(text, position, size, color, align);
    }
    glm::vec2 MeasureTextIn(FontId font, std::string_view text, float size) const override;
    void EndFrame() override {}

    Image ReadPixels() override;  // the clear-free black frame of the current size
    const RenderStats& Stats() const override { return stats_; }

private:
    int width_;
    int height_;
    std::uint32_t nextId_ = 1;
    RenderStats stats_;
    std::unique_ptr<Font> font_;
    FontShelf fonts_;
};

}  // namespace engine::render
