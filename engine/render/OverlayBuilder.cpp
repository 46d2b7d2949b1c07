/*
 * Turns overlay shapes into one flat triangle list plus batches that each cover a consecutive
 * range of it. Adding a shape first opens or continues a batch through Begin, then appends its
 * vertices, which extend the last batch. Clear empties both lists and the shape count together, so
 * the ranges stay in step with the vertices.
 */
#include "engine/render/OverlayBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

void OverlayBuilder::Clear() {
    vertices_.clear();
    batches_.clear();
    shapes_ = 0;
}

void OverlayBuilder::Begin(TextureId texture) {
    ++shapes_;
    // Only the last batch can be continued. Textures A, B, A therefore make three batches, since
    // joining the two A shapes would change what lies on top.
    if (batches_.empty() || batches_.back().texture != texture) {
        batches_.push_back({texture, static_cast<int>(vertices_.size()), 0});
    }
}

void OverlayBuilder::Vertex(glm::vec2 position, glm::vec2 uv, const glm::vec4& color) {
    vertices_.push_back({position, uv, color});
    // Needs an open batch, so Begin must have run since the last Clear.
    ++batches_.back().vertexCount;
}

void OverlayBuilder::Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                          const glm::vec4& color) {
    Vertex(min, uvMin, color);
    Vertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
    Vertex(max, uvMax, color);
    Vertex(min, uvMin, color);
    Vertex(max, uvMax, color);
    Vertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
}

void OverlayBuilder::AddImage(const Rect& rect, TextureId texture, const glm::vec4& tint,
                              const Fill& fill) {
    const float a = std::clamp(fill.amount, 0.0f, 1.0f);
    // Returning before Begin keeps an invisible image from opening a batch or being counted.
    // Without a fill method the amount is ignored.
    if (fill.method != FillMethod::None && a <= 0.0f) return;
    Begin(texture);
    glm::vec2 min{rect.x, rect.y}, max{rect.x + rect.width, rect.y + rect.height};
    glm::vec2 uvMin{0, 0}, uvMax{1, 1};  // image top row at v = 0
    switch (fill.method) {
        case FillMethod::None:
            break;
        case FillMethod::Horizontal:
            if (fill.reverse) {
                // Position and uv are cut by the same share, so the image is cropped rather than
                // squeezed. For a width of 200 and an amount of 0.25, the right-hand 50 pixels
                // remain and show u from 0.75 to 1.
                min.x = max.x - rect.width * a;
                uvMin.x = 1.0f - a;
            } else {
                max.x = min.x + rect.width * a;
                uvMax.x = a;
            }
            break;
        case FillMethod::Vertical:
            if (fill.reverse) {
                max.y = min.y + rect.height * a;
                uvMax.y = a;
            } else {
                // Because y points down, keeping max.y fixed makes the fill grow from the bottom
                // edge.
                min.y = max.y - rect.height * a;
                uvMin.y = 1.0f - a;
            }
            break;
        case FillMethod::Radial:
            Radial(rect, a, fill.reverse, tint);
            return;
    }
    Quad(min, max, uvMin, uvMax, tint);
}

// A fan from the centre, clockwise from the top (counter-clockwise when reversed). The rect's
// corners are among the sample angles so a full fill covers the whole rect.
void OverlayBuilder::Radial(const Rect& rect, float amount, bool reverse, const glm::vec4& color) {
    const float twoPi = 6.28318530718f;
    const float end = amount * twoPi;
    const glm::vec2 half{rect.width * 0.5f, rect.height * 0.5f};
    const glm::vec2 centre{rect.x + half.x, rect.y + half.y};
    std::vector<float> angles;
    for (int k = 0; k <= 64; ++k)
        angles.push_back(twoPi * static_cast<float>(k) / 64.0f);
    for (glm::vec2 c : {glm::vec2{1, -1}, glm::vec2{1, 1}, glm::vec2{-1, 1}, glm::vec2{-1, -1}}) {
        // For a 200 by 100 rect the top right corner gives atan2(100, 50), about 63 degrees from
        // the top. The corner angles are symmetric about the vertical axis, so the same list
        // serves the reversed direction.
        float angle = std::atan2(c.x * half.x, -c.y * half.y);  // clockwise from up
        angles.push_back(angle < 0.0f ? angle + twoPi : angle);
    }
    // The end angle joins the samples so the last slice stops exactly at the fill amount.
    angles.push_back(end);
    std::sort(angles.begin(), angles.end());
    auto point = [&](float angle) {
        float side = reverse ? -1.0f : 1.0f;
        glm::vec2 dir{side * std::sin(angle), -std::cos(angle)};
        // Finds how far a ray from the centre travels before meeting a vertical side (tx) or a
        // horizontal one (ty); the nearer one is the rect's edge. A ray parallel to a side gets a
        // huge distance, which avoids dividing by almost zero and lets the other side win.
        float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
        float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
        return centre + dir * std::min(tx, ty);
    };
    auto uv = [&](glm::vec2 p) { return (p - glm::vec2{rect.x, rect.y}) / (half * 2.0f); };
    for (std::size_t i = 0; i + 1 < angles.size() && angles[i] < end; ++i) {
        float a0 = angles[i], a1 = std::min(angles[i + 1], end);
        // Samples can coincide, as a square's corners do with the regular steps at 45 degrees, and
        // would give slices without area.
        if (a1 - a0 < 1e-6f) continue;
        glm::vec2 p0 = point(a0), p1 = point(a1);
        Vertex(centre, {0.5f, 0.5f}, color);
        Vertex(p0, uv(p0), color);
        Vertex(p1, uv(p1), color);
    }
}

void OverlayBuilder::AddGlyphs(const std::vector<GlyphQuad>& glyphs, TextureId atlas,
                               const glm::vec4& color) {
    for (const GlyphQuad& g : glyphs) {
        // Called per glyph so that each counts as a shape; glyphs in a row from one atlas still
        // share a batch.
        Begin(atlas);
        Quad(g.min, g.max, g.uvMin, g.uvMax, color);
    }
}

}  // namespace engine::render
