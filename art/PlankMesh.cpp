/*
 * Builds a plank's mesh from one rounded outline, repeated as rings at several heights, joined by
 * strips and closed with a cap at each end. The dimensions are limited first, since the rings rely
 * on a bevel smaller than both the corner radius and the half thickness. The generator offers the
 * same builder as a list of numbers, and PlankMesh fills such a list from a shape. The order of
 * the parameters therefore has to agree in three places: the declared list, the builder call and
 * the asset.
 */
#include "art/PlankMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"

namespace art {
namespace {

using engine::render::Mesh;
using engine::render::MeshBuilder;

struct OutlinePoint {
    glm::vec2 position;
    glm::vec2 normal;  // outward, in XY
};

// Rounded rectangle outline, counter-clockwise, with outward normals.
std::vector<OutlinePoint> RoundedRect(glm::vec2 half, float radius, int segments) {
    const glm::vec2 centres[4] = {{half.x - radius, half.y - radius},
                                  {-half.x + radius, half.y - radius},
                                  {-half.x + radius, -half.y + radius},
                                  {half.x - radius, -half.y + radius}};
    std::vector<OutlinePoint> outline;
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= segments; ++s) {
            // Each corner covers a quarter turn, and its last angle equals the next corner's
            // first. The two ends of a straight side thus share a normal and the side shades flat.
            // With 6 segments the outline has 4 * 7 = 28 points.
            float angle = (static_cast<float>(corner) + static_cast<float>(s) / segments) *
                          glm::half_pi<float>();
            glm::vec2 n{std::cos(angle), std::sin(angle)};
            outline.push_back({centres[corner] + n * radius, n});
        }
    }
    return outline;
}

struct Ring {
    float inset;  // how far the ring sits inside the full outline
    float z;
    glm::vec3 normalMix;  // weights of (outward, 0, up) forming the ring's normal
};

}  // namespace

Mesh MakePlank(const PlankShape& shape) {
    const glm::vec2 half{shape.length * 0.5f, shape.width * 0.5f};
    const float h = shape.thickness * 0.5f;
    // The upper limit keeps a straight stretch on every side: a plank of 3 by 1 allows at most 0.5
    // * 0.98 = 0.49.
    const float radius = std::clamp(shape.cornerRadius, 0.01f, std::min(half.x, half.y) * 0.98f);
    // Half the radius keeps the inset corners round, and 0.9 of the half thickness leaves some
    // wall between the two chamfers.
    const float bevel = std::clamp(shape.bevel, 0.0f, std::min(radius * 0.5f, h * 0.9f));
    const int segments = std::max(1, shape.cornerSegments);
    const std::vector<OutlinePoint> outline = RoundedRect(half, radius, segments);
    const int count = static_cast<int>(outline.size());

    // Rings from top to bottom; pairs of rings at one height split the normals into a chamfer
    // and a wall so edges stay crisp while the rounded corners shade smoothly.
    const float c = 0.7071f;
    std::vector<Ring> rings;
    if (bevel > 0.0f) {
        // A chamfer moves inward as far as it moves in height, so it stands at 45 degrees and its
        // normal has equal parts c. The default shape gives the heights 0.125, 0.075 twice, -0.075
        // twice and -0.125.
        rings = {{bevel, h, {c, 0, c}},      {0, h - bevel, {c, 0, c}},   {0, h - bevel, {1, 0, 0}},
                 {0, -h + bevel, {1, 0, 0}}, {0, -h + bevel, {c, 0, -c}}, {bevel, -h, {c, 0, -c}}};
    } else {
        rings = {{0, h, {1, 0, 0}}, {0, -h, {1, 0, 0}}};
    }

    MeshBuilder builder;
    // Projects the texture straight down over the plank's full extent: with a length of 3, x =
    // -1.5 gives 0 and x = 1.5 gives 1.
    auto uvOf = [&](glm::vec2 p) { return p / (half * 2.0f) + 0.5f; };
    std::vector<std::vector<std::uint32_t>> ringIndices;
    for (const Ring& ring : rings) {
        std::vector<std::uint32_t> ids;
        for (const OutlinePoint& o : outline) {
            glm::vec2 p = o.position - o.normal * ring.inset;
            glm::vec3 n{o.normal * ring.normalMix.x, ring.normalMix.z};
            ids.push_back(builder.AddVertex({p, ring.z}, n, uvOf(p)));
        }
        ringIndices.push_back(std::move(ids));
    }
    // Only consecutive rings of one section (0-1, 2-3, 4-5) form strips.
    for (std::size_t r = 0; r + 1 < rings.size(); r += 2) {
        for (int i = 0; i < count; ++i) {
            int j = (i + 1) % count;
            builder.AddQuad(ringIndices[r][i], ringIndices[r][j], ringIndices[r + 1][j],
                            ringIndices[r + 1][i]);
        }
    }

    // Caps: a fan from the centre over the inset outline, facing up and down.
    for (int side = 0; side < 2; ++side) {
        // The caps add vertices of their own because the end rings' normals point sideways or at a
        // slant, which would shade the flat faces as if they were curved.
        const Ring& ring = side == 0 ? rings.front() : rings.back();
        glm::vec3 n{0, 0, side == 0 ? 1.0f : -1.0f};
        std::uint32_t centre = builder.AddVertex({0, 0, ring.z}, n, {0.5f, 0.5f});
        std::vector<std::uint32_t> ids;
        for (const OutlinePoint& o : outline) {
            glm::vec2 p = o.position - o.normal * ring.inset;
            ids.push_back(builder.AddVertex({p, ring.z}, n, uvOf(p)));
        }
        for (int i = 0; i < count; ++i)
            builder.AddTriangle(centre, ids[i], ids[(i + 1) % count]);
    }
    return builder.Take();
}

const engine::MeshGenerator& PlankGenerator() {
    static const PlankShape d;
    static const engine::MeshGenerator plank{
        "Plank",
        {{"length", d.length},
         {"width", d.width},
         {"thickness", d.thickness},
         {"cornerRadius", d.cornerRadius},
         {"bevel", d.bevel},
         {"cornerSegments", static_cast<float>(d.cornerSegments), 1, 32}},
        [](const engine::MeshParams& p) {
            // The segment count travels as a float and is cut to a whole number here, so 6.9 gives
            // 6.
            return MakePlank({.length = p[0],
                              .width = p[1],
                              .thickness = p[2],
                              .cornerRadius = p[3],
                              .bevel = p[4],
                              .cornerSegments = static_cast<int>(p[5])});
        }};
    return plank;
}

engine::MeshAsset PlankMesh(const PlankShape& shape) {
    engine::MeshAsset asset = engine::MeshAsset::Of(PlankGenerator());
    asset.params = {shape.length,       shape.width, shape.thickness,
                    shape.cornerRadius, shape.bevel, static_cast<float>(shape.cornerSegments)};
    return asset;
}

}  // namespace art
