/*
 * Stands in for a drawing renderer by keeping only a size, counters and fonts. Draw calls add to
 * the statistics, which start again at each BeginFrame, while text measurement uses loaded fonts
 * where it can.
 */
#include "engine/render/NullRenderer.h"

namespace engine::render {

NullRenderer::NullRenderer(int width, int height, const std::string& fontPath)
    : width_(width), height_(height), font_(Font::Load(fontPath)) {}

void NullRenderer::Resize(int width, int height) {
    width_ = width;
    height_ = height;
}

void NullRenderer::DrawParticles(std::span<const Particle> particles) {
    stats_.particles += static_cast<int>(particles.size());
}

void NullRenderer::DrawText(std::string_view text, glm::vec2, float, const glm::vec4&, TextAlign) {
    for (char c : text) {
        // Counts one quad per byte that is neither a space nor a newline, as those leave no mark.
        if (c != ' ' && c != '\n') ++stats_.overlayQuads;
    }
}

glm::vec2 NullRenderer::MeasureText(std::string_view text, float size) const {
    // The default font is optional. Without it, ten bytes at size 20 measure 110 by 24.
    if (font_) return font_->Measure(text, size);
    // Without the font, a rough average advance keeps layouts sensible.
    return {static_cast<float>(text.size()) * size * 0.55f, size * 1.2f};
}

glm::vec2 NullRenderer::MeasureTextIn(FontId font, std::string_view text, float size) const {
    const Font* face = fonts_.Find(font);
    // An id that finds no font falls back to the default measurement.
    return face ? face->Measure(text, size) : MeasureText(text, size);
}

Image NullRenderer::ReadPixels() {
    return Image::Filled(width_, height_, {0, 0, 0, 255});
}

}  // namespace engine::render
