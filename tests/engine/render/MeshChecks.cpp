/*
 * Decides whether a triangle mesh is a proper solid. Vertices are first welded by position,
 * because shapes split them along sharp edges to give each side its own normal. The closedness
 * check then counts directed edges between welded ids, and the volume sum tells from its sign
 * which way the surface is wound. ExpectSolid runs both after it has checked array sizes and index
 * ranges, since the two helpers index the arrays without checks of their own.
 */
#include "tests/engine/render/MeshChecks.h"

#include <cmath>
#include <map>
#include <tuple>

namespace meshcheck {
namespace {

using engine::render::Mesh;

// Returns one id per vertex, equal for vertices whose positions round to the same step of 0.0001:
// x = 0.50001 and x = 0.5 both become 5000. Two close positions on either side of a rounding
// boundary still get different ids.
std::vector<std::uint32_t> WeldedIds(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, std::uint32_t> ids;
    std::vector<std::uint32_t> welded;
    for (const glm::vec3& p : mesh.positions) {
        auto key =
            std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
        // When the key is already there, emplace inserts nothing and returns the existing entry.
        // The size is read before the insertion, so new ids run 0, 1, 2 and so on.
        auto [it, added] = ids.emplace(key, static_cast<std::uint32_t>(ids.size()));
        welded.push_back(it->second);
    }
    return welded;
}

}  // namespace

::testing::AssertionResult IsClosed(const Mesh& mesh) {
    std::vector<std::uint32_t> w = WeldedIds(mesh);
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        std::uint32_t v[3] = {w[mesh.indices[t]], w[mesh.indices[t + 1]], w[mesh.indices[t + 2]]};
        // Compared after welding, so a triangle with two corners at one position fails even if its
        // indices differ.
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) {
            return ::testing::AssertionFailure() << "degenerate triangle " << t / 3;
        }
        for (int e = 0; e < 3; ++e)
            ++edges[{v[e], v[(e + 1) % 3]}];
    }
    // Triangles 0-1-2 and 2-1-3 share an edge as 1-2 and 2-1, which is correct. If one were turned
    // over, both would run the same way, giving a count of 2 and no reverse.
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1) {
            return ::testing::AssertionFailure()
                   << "edge " << edge.first << "-" << edge.second << " used " << count
                   << " times, reverse " << (reverse == edges.end() ? 0 : reverse->second);
        }
    }
    return ::testing::AssertionSuccess();
}

float SignedVolume(const Mesh& mesh) {
    float volume = 0.0f;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[t]];
        const glm::vec3& b = mesh.positions[mesh.indices[t + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[t + 2]];
        // This is the signed volume of the tetrahedron from the origin to the triangle. Corners at
        // (1,0,0), (0,1,0), (0,0,1) give 1/6. On a closed surface the parts outside the solid
        // cancel, so the origin need not lie inside it.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

void ExpectSolid(const Mesh& mesh, bool convex) {
    // A failed ASSERT leaves this function only; the calling test carries on. The checks down to
    // the index range must come first, as everything after them reads through the indices.
    ASSERT_GT(mesh.TriangleCount(), 0u);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    for (std::uint32_t i : mesh.indices)
        ASSERT_LT(i, mesh.VertexCount());
    EXPECT_TRUE(IsClosed(mesh));
    EXPECT_GT(SignedVolume(mesh), 0.0f) << "triangles wound inward";
    for (const glm::vec3& n : mesh.normals)
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    const glm::vec3 centre = mesh.ComputeBounds().Center();
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a],
                                    mesh.positions[c] - mesh.positions[a]);
        // Only the sign of the dot products matters, so the sum is not normalised.
        glm::vec3 normals = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        ASSERT_GT(glm::dot(face, normals), 0.0f)
            << "triangle " << t / 3 << " faces against its normals";
        if (convex) {
            glm::vec3 mid = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f;
            ASSERT_GT(glm::dot(normals, mid - centre), 0.0f)
                << "triangle " << t / 3 << " normal points inward";
        }
    }
}

}  // namespace meshcheck
