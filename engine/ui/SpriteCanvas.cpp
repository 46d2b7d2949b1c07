/*
 * Paints distance shapes into a grid of float colours and converts it to a byte image. Fill and
 * Erase visit every pixel, asking the shape for its distance at the pixel's centre and turning
 * that into coverage. Finish works on a copy, so painting can go on afterwards.
 */
#include "engine/ui/SpriteCanvas.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kBleedSteps = 4;

std::uint8_t Byte(float v) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Straight-alpha "over".
glm::vec4 Over(glm::vec4 below, glm::vec3 rgb, float alpha) {
    float a = alpha + below.a * (1.0f - alpha);
    if (a <= 0.0f) return below;
    // Dividing by the combined alpha keeps the colour straight: half-opaque paint over a
    // half-opaque pixel gives alpha 0.75, with the paint weighing two thirds.
    glm::vec3 c = (rgb * alpha + glm::vec3(below) * below.a * (1.0f - alpha)) / a;
    return {c, a};
}

}  // namespace

// Sizes are raised to at least 1, as pixel() and aspect() divide by the height. Pixels start as
// transparent white.
SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * height_, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)) {}

// Row 0 is the top. On a 4 by 2 canvas, pixel (0, 0) has its centre at (-1.5, 0.5).
glm::vec2 SpriteCanvas::Place(int x, int y) const {
    return {(x + 0.5f) * pixel() - aspect(), 1.0f - (y + 0.5f) * pixel()};
}

float SpriteCanvas::CoverageAt(const Shape& shape, glm::vec2 p) const {
    // Half covered on the edge itself, fully covered from half a pixel inside, and untouched from
    // half a pixel outside.
    return std::clamp(0.5f - shape(p) / pixel(), 0.0f, 1.0f);
}

void SpriteCanvas::Fill(const Shape& shape, glm::vec4 colour) {
    Fill(shape, [colour](glm::vec2) { return colour; });
}

void SpriteCanvas::Fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            glm::vec2 p = Place(x, y);
            float coverage = CoverageAt(shape, p);
            if (coverage <= 0.0f) continue;
            glm::vec4 c = paint(p);
            glm::vec4& out = pixels_[static_cast<std::size_t>(y) * width_ + x];
            out = Over(out, glm::vec3(c), c.a * coverage);
        }
    }
}

void SpriteCanvas::Erase(const Shape& shape) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            pixels_[static_cast<std::size_t>(y) * width_ + x].a *=
                1.0f - CoverageAt(shape, Place(x, y));
}

render::Image SpriteCanvas::Finish() const {
    std::vector<glm::vec4> out = pixels_;
    std::vector<bool> coloured(out.size());
    // Judged by the byte alpha, so paint too faint to survive rounding counts as transparent.
    for (std::size_t i = 0; i < out.size(); ++i)
        coloured[i] = Byte(out[i].a) > 0;
    for (int step = 0; step < kBleedSteps; ++step) {
        // Marks go into a copy, so one pass spreads colour by one pixel whatever the scan order.
        std::vector<bool> next = coloured;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                if (coloured[i]) continue;
                glm::vec3 sum(0.0f);
                int count = 0;
                for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                    std::size_t n = static_cast<std::size_t>(ny) * width_ + nx;
                    if (!coloured[n]) continue;
                    sum += glm::vec3(out[n]);
                    ++count;
                }
                if (count == 0) continue;
                // Only the colour changes; the pixel stays transparent.
                out[i] = {sum / static_cast<float>(count), out[i].a};
                next[i] = true;
            }
        }
        coloured = std::move(next);
    }
    render::Image image = render::Image::Filled(width_, height_, {255, 255, 255, 0});
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            glm::vec4 c = out[static_cast<std::size_t>(y) * width_ + x];
            image.Set(x, y, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
        }
    }
    return image;
}

}  // namespace engine
