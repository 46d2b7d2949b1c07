// Geometry checks of the procedural meshes: closed, consistently wound, outward normals, sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/render/Shapes.h"

namespace engine::render {
namespace {

// Vertices that share a position (split only for their normals) count as one.
std::vector<std::uint32_t> WeldedIds(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, std::uint32_t> ids;
    std::vector<std::uint32_t> welded;
    for (const glm::vec3& p : mesh.positions) {
        auto key =
            std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
        auto [it, added] = ids.emplace(key, static_cast<std::uint32_t>(ids.size()));
        welded.push_back(it->second);
    }
    return welded;
}

// Closed and consistently wound: every directed edge appears once and its reverse once.
::testing::AssertionResult IsClosed(const Mesh& mesh) {
    std::vector<std::uint32_t> w = WeldedIds(mesh);
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        std::uint32_t v[3] = {w[mesh.indices[t]], w[mesh.indices[t + 1]], w[mesh.indices[t + 2]]};
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) {
            return ::testing::AssertionFailure() << "degenerate triangle " << t / 3;
        }
        for (int e = 0; e < 3; ++e)
            ++edges[{v[e], v[(e + 1) % 3]}];
    }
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
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

struct ShapeCase {
    const char* name;
    std::function<Mesh()> make;
    bool convex;  // normals point away from the centre
};

class ClosedShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ClosedShapeTest, IsClosedWithOutwardUnitNormals) {
    Mesh mesh = GetParam().make();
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
        glm::vec3 normals = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        ASSERT_GT(glm::dot(face, normals), 0.0f)
            << "triangle " << t / 3 << " faces against its normals";
        if (GetParam().convex) {
            glm::vec3 mid = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f;
            ASSERT_GT(glm::dot(normals, mid - centre), 0.0f)
                << "triangle " << t / 3 << " normal points inward";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosedShapeTest,
    ::testing::Values(
        ShapeCase{"Plank", [] { return MakePlank({}); }, true},
        ShapeCase{"LongThinPlank",
                  [] { return MakePlank({.length = 9.0f, .width = 0.5f, .cornerRadius = 0.25f}); },
                  true},
        ShapeCase{"PlankWithoutBevel", [] { return MakePlank({.bevel = 0.0f}); }, true},
        ShapeCase{"PlankWithHugeRadius",
                  [] { return MakePlank({.cornerRadius = 5.0f, .bevel = 1.0f}); }, true},
        ShapeCase{"CrossScrew", [] { return MakeScrew({}); }, false},
        ShapeCase{"StraightScrew", [] { return MakeScrew({.slot = SlotKind::Straight}); }, false},
        ShapeCase{"HeadOnlyScrew", [] { return MakeScrew({.threadLength = 0.0f}); }, false},
        ShapeCase{"Cylinder", [] { return MakeCylinder(0.5f, 2.0f, 12); }, true},
        ShapeCase{"Sphere", [] { return MakeSphere(1.0f, 16, 8); }, true},
        ShapeCase{"Arrow", [] { return MakeArrow(1.0f, 0.6f); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlankBoundsCase {
    float length, width, thickness;
};

class PlankBoundsTest : public ::testing::TestWithParam<PlankBoundsCase> {};

TEST_P(PlankBoundsTest, SpansLengthWidthAndThicknessAroundOrigin) {
    const PlankBoundsCase& c = GetParam();
    Bounds b =
        MakePlank(
            {.length = c.length, .width = c.width, .thickness = c.thickness, .cornerRadius = 0.2f})
            .ComputeBounds();
    EXPECT_NEAR(b.min.x, -c.length / 2, 1e-4f);
    EXPECT_NEAR(b.max.x, c.length / 2, 1e-4f);
    EXPECT_NEAR(b.min.y, -c.width / 2, 1e-4f);
    EXPECT_NEAR(b.max.y, c.width / 2, 1e-4f);
    EXPECT_NEAR(b.min.z, -c.thickness / 2, 1e-4f);
    EXPECT_NEAR(b.max.z, c.thickness / 2, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlankBoundsTest,
                         ::testing::Values(PlankBoundsCase{1.0f, 1.0f, 0.2f},
                                           PlankBoundsCase{3.0f, 1.0f, 0.25f},
                                           PlankBoundsCase{8.5f, 0.8f, 0.3f}));

TEST(PlankMesh, CornersAreRoundedSeenFromAbove) {
    // A square corner would put a vertex at (L/2, W/2); rounding keeps the top outline inside the
    // circle of the corner radius.
    const PlankShape shape{.length = 4.0f, .width = 1.0f, .cornerRadius = 0.4f};
    Mesh mesh = MakePlank(shape);
    const glm::vec2 cornerCentre{2.0f - 0.4f, 0.5f - 0.4f};
    for (const glm::vec3& p : mesh.positions) {
        if (p.x > cornerCentre.x && p.y > cornerCentre.y) {
            EXPECT_LE(glm::length(glm::vec2(p) - cornerCentre), 0.4f + 1e-4f);
        }
    }
}

TEST(PlankMesh, VolumeMatchesRoundedSlab) {
    // Slab minus the rounded-off corners, minus a little for the bevels.
    const PlankShape shape{.length = 3.0f,
                           .width = 1.0f,
                           .thickness = 0.25f,
                           .cornerRadius = 0.3f,
                           .bevel = 0.0f,
                           .cornerSegments = 32};
    float r = shape.cornerRadius;
    float area = shape.length * shape.width - (4.0f - glm::pi<float>()) * r * r;
    EXPECT_NEAR(SignedVolume(MakePlank(shape)), area * shape.thickness, 0.002f);
}

TEST(ScrewMesh, HeadSitsOnTopAndThreadBelow) {
    ScrewShape shape;
    Bounds b = MakeScrew(shape).ComputeBounds();
    EXPECT_NEAR(b.max.z, shape.headHeight, 1e-4f);
    EXPECT_LT(b.min.z, -shape.threadLength);
    EXPECT_NEAR(b.max.x, shape.headRadius, 1e-3f);
    Bounds headOnly = MakeScrew({.threadLength = 0.0f}).ComputeBounds();
    EXPECT_NEAR(headOnly.min.z, 0.0f, 1e-4f);
}

TEST(ScrewMesh, SlotIsSunkIntoTheTop) {
    ScrewShape shape;
    Mesh mesh = MakeScrew(shape);
    // The centre of the top is slot floor, not head surface.
    bool floorAtCentre = false;
    for (const glm::vec3& p : mesh.positions) {
        if (glm::length(glm::vec2(p)) < 1e-4f &&
            std::abs(p.z - (shape.headHeight - shape.slotDepth)) < 1e-4f) {
            floorAtCentre = true;
        }
    }
    EXPECT_TRUE(floorAtCentre);
}

TEST(QuadMesh, IsOneSidedFacingPlusZ) {
    Mesh quad = MakeQuad(2.0f, 1.0f);
    ASSERT_EQ(quad.TriangleCount(), 2u);
    for (std::size_t t = 0; t < quad.indices.size(); t += 3) {
        const auto& p = quad.positions;
        glm::vec3 face = glm::cross(p[quad.indices[t + 1]] - p[quad.indices[t]],
                                    p[quad.indices[t + 2]] - p[quad.indices[t]]);
        EXPECT_GT(face.z, 0.0f);
    }
    EXPECT_EQ(quad.ComputeBounds().Size(), glm::vec3(2.0f, 1.0f, 0.0f));
}

TEST(ArrowMesh, PointsUp) {
    Mesh arrow = MakeArrow(1.0f, 0.6f);
    Bounds b = arrow.ComputeBounds();
    EXPECT_NEAR(b.max.y, 0.5f, 1e-5f);
    // Only the tip reaches the top: the arrow is pointed, not square.
    for (const glm::vec3& p : arrow.positions) {
        if (p.y > 0.49f) {
            EXPECT_NEAR(p.x, 0.0f, 1e-5f);
        }
    }
    EXPECT_NEAR(b.Size().x, 0.6f, 1e-5f);
}

}  // namespace
}  // namespace engine::render
