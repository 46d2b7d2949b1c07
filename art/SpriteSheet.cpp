/*
 * Lays sprites out on a grid of square cells and paints them in software into one opaque image.
 * MakeSpriteSheet sizes the grid, then for each cell fills a lighter well, shrinks or enlarges the
 * sprite's picture to fit it and sets the name underneath. After the backdrop, every pixel goes
 * through Blend, which clips to the sheet, so the other helpers may run over its edge.
 */
#include "art/SpriteSheet.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

namespace render = engine::render;

constexpr glm::vec3 kBackdrop(0.15f, 0.18f, 0.26f);
constexpr glm::vec3 kWell(0.2f, 0.24f, 0.34f);
constexpr glm::vec3 kLabel(0.85f, 0.88f, 0.94f);
constexpr int kMargin = 8;

glm::vec4 Float(glm::u8vec4 c) {
    return glm::vec4(c) / 255.0f;
}

// The cast truncates, so adding 0.5 first rounds to the nearest byte: 0.18 becomes 45.9, then
// 46.4, then 46. Alpha is fixed at 255, which keeps the sheet opaque.
glm::u8vec4 Bytes(glm::vec3 c) {
    glm::vec3 b = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(b.r), static_cast<std::uint8_t>(b.g),
            static_cast<std::uint8_t>(b.b), 255};
}

void Blend(render::Image& sheet, int x, int y, glm::vec3 rgb, float alpha) {
    if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height || alpha <= 0.0f) return;
    glm::vec3 below = glm::vec3(Float(sheet.At(x, y)));
    sheet.Set(x, y, Bytes(glm::mix(below, rgb, std::min(alpha, 1.0f))));
}

void FillRect(render::Image& sheet, glm::ivec2 min, glm::ivec2 size, glm::vec3 rgb) {
    for (int y = min.y; y < min.y + size.y; ++y)
        for (int x = min.x; x < min.x + size.x; ++x)
            Blend(sheet, x, y, rgb, 1.0f);
}

// The average of the source pixels under a destination pixel, weighted by alpha, so a large
// picture shrinks without its colours bleeding from transparent texels.
glm::vec4 BoxSample(const render::Image& image, glm::vec2 from, glm::vec2 to) {
    glm::vec3 rgb(0.0f);
    float alpha = 0.0f;
    int count = 0;
    int x0 = static_cast<int>(from.x), y0 = static_cast<int>(from.y);
    // At least one source pixel is read even when the picture is enlarged: a span from 0.25 to 0.5
    // gives x0 = 0 and x1 = 1.
    int x1 = std::max(x0 + 1, static_cast<int>(std::ceil(to.x)));
    int y1 = std::max(y0 + 1, static_cast<int>(std::ceil(to.y)));
    for (int y = y0; y < std::min(y1, image.height); ++y) {
        for (int x = x0; x < std::min(x1, image.width); ++x) {
            glm::vec4 c = Float(image.At(x, y));
            rgb += glm::vec3(c) * c.a;
            alpha += c.a;
            ++count;
        }
    }
    if (count == 0 || alpha <= 0.0f) return glm::vec4(0.0f);
    // Dividing by alpha undoes the weighting, while dividing by count lets clear texels thin the
    // result: one opaque red texel among three clear ones gives full red at alpha 0.25.
    return {rgb / alpha, alpha / count};
}

// The picture fitted into the box, its aspect kept.
void Place(render::Image& sheet, const render::Image& picture, glm::ivec2 min, int box) {
    // The longer side fills the box and the shorter is centred: a 40 by 20 picture in a box of 120
    // gets scale 3, becomes 120 by 60 and starts 30 pixels down.
    float scale = static_cast<float>(box) / std::max(picture.width, picture.height);
    glm::ivec2 size(std::lround(picture.width * scale), std::lround(picture.height * scale));
    glm::ivec2 at = min + (glm::ivec2(box) - size) / 2;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            glm::vec4 c =
                BoxSample(picture, glm::vec2(x, y) / scale, glm::vec2(x + 1, y + 1) / scale);
            Blend(sheet, at.x + x, at.y + y, glm::vec3(c), c.a);
        }
    }
}

void Label(render::Image& sheet, const render::Font& font, const std::string& text,
           glm::vec2 centreTop, float size) {
    const render::Image& atlas = font.Atlas();
    for (const render::GlyphQuad& q :
         font.Layout(text, centreTop, size, render::TextAlign::Center)) {
        for (int y = static_cast<int>(q.min.y); y < static_cast<int>(std::ceil(q.max.y)); ++y) {
            for (int x = static_cast<int>(q.min.x); x < static_cast<int>(std::ceil(q.max.x)); ++x) {
                glm::vec2 t = (glm::vec2(x, y) + 0.5f - q.min) / (q.max - q.min);
                // The loops round outwards, so a pixel's centre can lie outside the quad: with
                // q.min.x = 10.7, pixel 10 has its centre at 10.5 and t below 0. The clamp keeps
                // the lookup within this glyph's part of the atlas.
                glm::vec2 uv = glm::mix(q.uvMin, q.uvMax, glm::clamp(t, 0.0f, 1.0f));
                // A uv of exactly 1 would index one past the last texel.
                int ax = std::clamp(static_cast<int>(uv.x * atlas.width), 0, atlas.width - 1);
                int ay = std::clamp(static_cast<int>(uv.y * atlas.height), 0, atlas.height - 1);
                Blend(sheet, x, y, kLabel, atlas.At(ax, ay).a / 255.0f);
            }
        }
    }
}

}  // namespace

render::Image MakeSpriteSheet(std::span<const engine::Sprite* const> sprites,
                              const render::Font* font, SpriteSheetLayout layout) {
    const int columns = std::max(layout.columns, 1);
    // Rounds up: 13 sprites in 6 columns need (13 + 5) / 6 = 3 rows. An empty list still gives one
    // row of backdrop.
    const int rows = std::max(1, static_cast<int>((sprites.size() + columns - 1) / columns));
    render::Image sheet =
        render::Image::Filled(columns * layout.cell, rows * layout.cell, Bytes(kBackdrop));
    const int box = layout.cell - 2 * kMargin - layout.label;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        glm::ivec2 cell(static_cast<int>(i % columns) * layout.cell,
                        static_cast<int>(i / columns) * layout.cell);
        glm::ivec2 well = cell + glm::ivec2(kMargin);
        FillRect(sheet, well, glm::ivec2(layout.cell - 2 * kMargin, box), kWell);
        // Centres the picture's box in the well. By default the well is 160 by 136 and the
        // picture's box 120, leaving 20 pixels at each side and 8 above and below.
        const glm::ivec2 inset((layout.cell - 2 * kMargin - box) / 2 + kMargin, kMargin);
        Place(sheet, sprites[i]->Draw(), well + inset, box - 2 * kMargin);
        if (font && layout.label > 0) {
            Label(sheet, *font, sprites[i]->name,
                  glm::vec2(cell.x + layout.cell * 0.5f, well.y + box + 4), layout.label * 0.6f);
        }
    }
    return sheet;
}

}  // namespace art
