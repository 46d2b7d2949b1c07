// Builds the 2D overlay's triangles on the CPU: rectangles, images with a fill amount, and
// glyphs, batched by texture in submission order so later calls draw on top.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine::render {

struct OverlayVertex {
    glm::vec2 position;  // framebuffer pixels, y down
    glm::vec2 uv;
    glm::vec4 color;
};

struct OverlayBatch {
    TextureId texture = 0;
    int firstVertex = 0;
    int vertexCount = 0;
};

class OverlayBuilder {
public:
    void Clear();
    void AddImage(const Rect& rect, TextureId texture, const glm::vec4& tint, const Fill& fill);
    void AddGlyphs(const std::vector<GlyphQuad>& glyphs, TextureId atlas, const glm::vec4& color);

    const std::vector<OverlayVertex>& Vertices() const { return vertices_; }
    const std::vector<OverlayBatch>& Batches() const { return batches_; }
    int ShapeCount() const { return shapes_; }  // images and glyphs added

private:
    void Begin(TextureId texture);
    void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
              const glm::vec4& color);
    void Radial(const Rect& rect, float amount, bool reverse, const glm::vec4& color);
    void Vertex(glm::vec2 position, glm::vec2 uv, const glm::vec4& color);

    std::vector<OverlayVertex> vertices_;
    std::vector<OverlayBatch> batches_;
    int shapes_ = 0;
};

}  // namespace engine::render
