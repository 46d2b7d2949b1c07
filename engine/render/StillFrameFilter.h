// StillFrameFilter: a renderer in front of another that leaves out a frame equal to the last
// one drawn.
//
// Every call goes through to the renderer behind, so its recorded frame is always the current
// one; the filter signs what the frame hands over (settings, draws with their materials and
// matrices, particles, overlay rectangles, images and texts, the size) and at EndFrame lets the
// renderer behind draw only when the signature differs from the last drawn frame's. A still
// frame then costs no GPU work at all, and FrameDrawn() tells the caller there is nothing new
// to show (no buffer swap). What the signature cannot see asks for a draw itself: the first
// frame, a resize, a destroyed mesh or texture, RedrawNextFrame() (a window uncovered).
//
// ReadPixels always gives the current frame: after a left-out frame it has the renderer
// behind draw the recorded frame first, since a window's back buffer is undefined after a swap.
// Stats() are those of the last frame drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/FrameSignature.h"
#include "engine/render/Renderer.h"

namespace engine::render {

class StillFrameFilter final : public Renderer {
public:
    explicit StillFrameFilter(std::unique_ptr<Renderer> behind);

    Renderer& behind() { return *behind_; }
    // Whether the last EndFrame drew (true until the first frame, so nothing waits for one).
    bool FrameDrawn() const { return drawn_; }
    // The next frame draws whatever it holds.
    void RedrawNextFrame() { redraw_ = true; }
    // Off: every frame draws, as for a benchmark of the drawing itself.
    void SetSkipping(bool on) { skipping_ = on; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }

    MeshId CreateMesh(const Mesh& mesh) override { return behind_->CreateMesh(mesh); }
    void DestroyMesh(MeshId mesh) override;
    TextureId CreateTexture(const Image& image) override { return behind_->CreateTexture(image); }
    void DestroyTexture(TextureId texture) override;

    void Resize(int width, int height) override;
    int Width() const override { return behind_->Width(); }
    int Height() const override { return behind_->Height(); }

    void BeginFrame(const FrameSettings& settings) override;
    void DrawMesh(MeshId mesh, const Material& material, const glm::mat4& model,
                  const PropertyBlock* overrides = nullptr) override;
    void DrawParticles(std::span<const Particle> particles) override;
    void DrawRect(const Rect& rect, const glm::vec4& color) override;
    void DrawImage(const Rect& rect, TextureId texture, const glm::vec4& tint,
                   const Fill& fill = {}) override;
    void DrawText(std::string_view text, glm::vec2 position, float size, const glm::vec4& color,
                  TextAlign align = TextAlign::Left) override;
    glm::vec2 MeasureText(std::string_view text, float size) const override {
        return behind_->MeasureText(text, size);
    }
    FontId LoadFont(const std::string& path) override { return behind_->LoadFont(path); }
    void DrawTextIn(FontId font, std::string_view text, glm::vec2 position, float size,
                    const glm::vec4& color, TextAlign align = TextAlign::Left) override;
    glm::vec2 MeasureTextIn(FontId font, std::string_view text, float size) const override {
        return behind_->MeasureTextIn(font, text, size);
    }
    void EndFrame() override;

    Image ReadPixels() override;
    const RenderStats& Stats() const override { return stats_; }

private:
    void Draw();
    void SignText(FontId font, std::string_view text, glm::vec2 position, float size,
                  const glm::vec4& color, TextAlign align);

    std::unique_ptr<Renderer> behind_;
    FrameSignature signature_;
    std::uint64_t lastDrawn_ = 0;
    std::uint64_t framesDrawn_ = 0;
    bool redraw_ = true;
    bool drawn_ = true;
    bool behindHoldsUndrawn_ = false;  // a left-out frame is recorded behind but not drawn
    bool skipping_ = true;
    RenderStats stats_;
};

}  // namespace engine::render
