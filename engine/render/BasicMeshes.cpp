// Primitive shapes: cylinder, sphere and quad.
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Shapes.h"

namespace engine::render {
namespace {

constexpr float kTwoPi = 6.28318530718f;

}  // namespace

// Builds a cylinder along z, centred on the origin. Each rim point is added twice, once for the
// side and once for the cap, because the two need different normals at the same position. That
// makes 4 * segments + 2 vertices: 34 for 8 segments.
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
        // Caps map the unit circle into the texture's unit square: a dir of (1, 0) gives (1, 0.5),
        // and the centre vertex sits at (0.5, 0.5).
        capTop.push_back(builder.AddVertex({dir * radius, h}, {0, 0, 1}, dir * 0.5f + 0.5f));
        capBottom.push_back(builder.AddVertex({dir * radius, -h}, {0, 0, -1}, dir * 0.5f + 0.5f));
    }
    std::uint32_t centreTop = builder.AddVertex({0, 0, h}, {0, 0, 1}, {0.5f, 0.5f});
    std::uint32_t centreBottom = builder.AddVertex({0, 0, -h}, {0, 0, -1}, {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
        // The modulo joins the last segment to the first: with 8 segments, i = 7 pairs with j = 0.
        int j = (i + 1) % segments;
        builder.AddQuad(top[i], top[j], bottom[j], bottom[i]);
        builder.AddTriangle(centreTop, capTop[i], capTop[j]);
        builder.AddTriangle(centreBottom, capBottom[i], capBottom[j]);
    }
    return builder.Take();
}

// Places one vertex at each pole and rings - 1 bands between them, so 4 rings give bands at 45, 90
// and 135 degrees from +z. rings must be at least 2, as the pole triangles read bands.front() and
// bands.back().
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
    // C++ does not fix the order in which these arguments are evaluated, so the vertex order may
    // vary between compilers, but each returned index still lands in its own corner.
    builder.AddQuad(
        builder.AddVertex({-x, -y, 0}, n, {0, 0}), builder.AddVertex({x, -y, 0}, n, {1, 0}),
        builder.AddVertex({x, y, 0}, n, {1, 1}), builder.AddVertex({-x, y, 0}, n, {0, 1}));
    return builder.Take();
}

}  // namespace engine::render
