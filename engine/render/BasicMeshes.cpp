// Primitive shapes: cylinder, sphere, quad and the flat slide-direction arrow.
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Shapes.h"

namespace engine::render {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Extrudes a polygon (XY, counter-clockwise) by `thickness` along Z. `triangles` indexes the
// polygon for both caps.
Mesh Extrude(const std::vector<glm::vec2>& polygon, const std::vector<int>& triangles,
             float thickness) {
    MeshBuilder builder;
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

Mesh MakeCylinder(float radius, float height, int segments) {
    MeshBuilder builder;
    const float h = height * 0.5f;
    std::vector<std::uint32_t> top, bottom, capTop, capBottom;
    for (int i = 0; i < segments; ++i) {
        float a = kTwoPi * static_cast<float>(i) / segments;
        glm::vec2 dir{std::cos(a), std::sin(a)};
        float u = static_cast<float>(i) / segments;
        top.push_back(builder.AddVertex({dir * radius, h}, {dir, 0}, {u, 1}));
        bottom.push_back(builder.AddVertex({dir * radius, -h}, {dir, 0}, {u, 0}));
        capTop.push_back(builder.AddVertex({dir * radius, h}, {0, 0, 1}, dir * 0.5f + 0.5f));
        capBottom.push_back(builder.AddVertex({dir * radius, -h}, {0, 0, -1}, dir * 0.5f + 0.5f));
    }
    std::uint32_t centreTop = builder.AddVertex({0, 0, h}, {0, 0, 1}, {0.5f, 0.5f});
    std::uint32_t centreBottom = builder.AddVertex({0, 0, -h}, {0, 0, -1}, {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
        int j = (i + 1) % segments;
        builder.AddQuad(top[i], top[j], bottom[j], bottom[i]);
        builder.AddTriangle(centreTop, capTop[i], capTop[j]);
        builder.AddTriangle(centreBottom, capBottom[i], capBottom[j]);
    }
    return builder.Take();
}

Mesh MakeSphere(float radius, int segments, int rings) {
    MeshBuilder builder;
    std::uint32_t north = builder.AddVertex({0, 0, radius}, {0, 0, 1}, {0.5f, 1});
    std::uint32_t south = builder.AddVertex({0, 0, -radius}, {0, 0, -1}, {0.5f, 0});
    std::vector<std::vector<std::uint32_t>> bands;
    for (int r = 1; r < rings; ++r) {
        float theta = glm::pi<float>() * static_cast<float>(r) / rings;
        std::vector<std::uint32_t> band;
        for (int i = 0; i < segments; ++i) {
            float phi = kTwoPi * static_cast<float>(i) / segments;
            glm::vec3 n{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                        std::cos(theta)};
            band.push_back(builder.AddVertex(
                n * radius, n,
                {static_cast<float>(i) / segments, 1.0f - static_cast<float>(r) / rings}));
        }
        bands.push_back(std::move(band));
    }
    for (int i = 0; i < segments; ++i) {
        int j = (i + 1) % segments;
        builder.AddTriangle(north, bands.front()[i], bands.front()[j]);
        builder.AddTriangle(south, bands.back()[i], bands.back()[j]);
        for (std::size_t r = 0; r + 1 < bands.size(); ++r) {
            builder.AddQuad(bands[r][i], bands[r][j], bands[r + 1][j], bands[r + 1][i]);
        }
    }
    return builder.Take();
}

Mesh MakeQuad(float width, float height) {
    MeshBuilder builder;
    const float x = width * 0.5f, y = height * 0.5f;
    const glm::vec3 n{0, 0, 1};
    builder.AddQuad(
        builder.AddVertex({-x, -y, 0}, n, {0, 0}), builder.AddVertex({x, -y, 0}, n, {1, 0}),
        builder.AddVertex({x, y, 0}, n, {1, 1}), builder.AddVertex({-x, y, 0}, n, {0, 1}));
    return builder.Take();
}

Mesh MakeArrow(float length, float width, float thickness) {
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

}  // namespace engine::render
