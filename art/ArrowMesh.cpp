#include "art/ArrowMesh.h"

#include "engine/render/MeshBuilder.h"

namespace art {
namespace {

// Extrudes a polygon (XY, counter-clockwise) by `thickness` along Z. `triangles` indexes the
// polygon for both caps.
engine::render::Mesh Extrude(const std::vector<glm::vec2>& polygon,
                             const std::vector<int>& triangles, float thickness) {
    engine::render::MeshBuilder builder;
    const float h = thickness * 0.5f;
    const int n = static_cast<int>(polygon.size());
    for (float side : {1.0f, -1.0f}) {
        std::vector<std::uint32_t> ids;
        for (glm::vec2 p : polygon)
            ids.push_back(builder.AddVertex({p, side * h}, {0, 0, side}, p));
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            builder.AddTriangle(ids[triangles[t]], ids[triangles[t + 1]], ids[triangles[t + 2]]);
        }
    }
    for (int i = 0; i < n; ++i) {
        glm::vec2 a = polygon[i], b = polygon[(i + 1) % n];
        glm::vec2 edge = b - a;
        glm::vec3 normal{edge.y, -edge.x, 0.0f};  // outward for a counter-clockwise polygon
        builder.AddQuad(
            builder.AddVertex({a, h}, normal, {0, 1}), builder.AddVertex({b, h}, normal, {1, 1}),
            builder.AddVertex({b, -h}, normal, {1, 0}), builder.AddVertex({a, -h}, normal, {0, 0}));
    }
    return builder.Take();
}

}  // namespace

engine::render::Mesh MakeArrow(float length, float width, float thickness) {
    const float halfLength = length * 0.5f;
    const float headLength = length * 0.45f;
    const float shaft = width * 0.4f;  // shaft width relative to the head's
    const float neck = halfLength - headLength;
    // Tail left, tail right, neck right, head right, tip, head left, neck left.
    std::vector<glm::vec2> outline = {{-shaft * 0.5f, -halfLength}, {shaft * 0.5f, -halfLength},
                                      {shaft * 0.5f, neck},         {width * 0.5f, neck},
                                      {0.0f, halfLength},           {-width * 0.5f, neck},
                                      {-shaft * 0.5f, neck}};
    // The head is split at the neck points so no vertex sits on another triangle's edge.
    std::vector<int> triangles = {0, 1, 2, 0, 2, 6, 2, 3, 4, 2, 4, 6, 6, 4, 5};
    return Extrude(outline, triangles, thickness);
}

const engine::MeshGenerator& ArrowGenerator() {
    static const engine::MeshGenerator arrow{
        "Arrow",
        {{"length", 0.6f}, {"width", 0.4f}, {"thickness", 0.02f}},
        [](const engine::MeshParams& p) { return MakeArrow(p[0], p[1], p[2]); }};
    return arrow;
}

engine::MeshAsset ArrowMesh(float length, float width, float thickness) {
    engine::MeshAsset asset = engine::MeshAsset::Of(ArrowGenerator());
    asset.params = {length, width, thickness};
    return asset;
}

}  // namespace art
