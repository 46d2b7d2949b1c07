// Geometry of the game's meshes: closed, consistently wound, outward normals, sizes, and the
// generators that offer them to content.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "art/ArrowMesh.h"
#include "art/PlankMesh.h"
#include "art/ScrewMesh.h"
#include "tests/engine/render/MeshChecks.h"

namespace art {
namespace {

using engine::render::Bounds;
using engine::render::Mesh;

// One shape for the closed-mesh test. `make` is a function, so the mesh is built inside the
// running test and not while the cases are being registered.
struct ShapeCase {
    const char* name;
    std::function<Mesh()> make;
    bool convex;  // normals point away from the centre
};

// gtest finds this by argument-dependent lookup and prints the name for a failing case; without it
// the struct would be shown as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class ClosedArtShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ClosedArtShapeTest, IsClosedWithOutwardUnitNormals) {
    meshcheck::ExpectSolid(GetParam().make(), GetParam().convex);
}

// The planks cover the edges of the parameters. LongThinPlank has a radius of exactly half its
// width (0.25 of 0.5), so its ends are half circles; another has no bevel; PlankWithHugeRadius
// asks for a radius of 5 and a bevel of 1 and must still come out closed and convex. Screws and
// the arrow pass false, which drops the demand that normals point away from the centre. The last
// lambda uses the name as the test suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosedArtShapeTest,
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
        ShapeCase{"Arrow", [] { return MakeArrow(1.0f, 0.6f); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlankBoundsCase {
    const char* name;
    float length, width, thickness;
};

// Prints a case as, for example, "Board (8.5 x 0.8 x 0.3)".
void PrintTo(const PlankBoundsCase& c, std::ostream* out) {
    *out << c.name << " (" << c.length << " x " << c.width << " x " << c.thickness << ")";
}

class PlankBoundsTest : public ::testing::TestWithParam<PlankBoundsCase> {};

TEST_P(PlankBoundsTest, SpansLengthWidthAndThicknessAroundOrigin) {
    const PlankBoundsCase& c = GetParam();
    // Rounding must not shrink the extents: 0.2 is at most half of the smallest width, 0.8, so
    // straight sides remain to touch the bounds. ThreeLong should span -1.5..1.5, -0.5..0.5 and
    // -0.125..0.125.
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
                         ::testing::Values(PlankBoundsCase{"Square", 1.0f, 1.0f, 0.2f},
                                           PlankBoundsCase{"ThreeLong", 3.0f, 1.0f, 0.25f},
                                           PlankBoundsCase{"Board", 8.5f, 0.8f, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlankMesh, CornersAreRoundedSeenFromAbove) {
    // A square corner would put a vertex at (L/2, W/2); rounding keeps the top outline inside the
    // circle of the corner radius.
    const PlankShape shape{.length = 4.0f, .width = 1.0f, .cornerRadius = 0.4f};
    Mesh mesh = MakePlank(shape);
    // Centre of the corner arc, at (1.6, 0.1). A square corner at (2, 0.5) would lie about 0.57
    // from it, well over the radius of 0.4, and fail below.
    const glm::vec2 cornerCentre{2.0f - 0.4f, 0.5f - 0.4f};
    for (const glm::vec3& p : mesh.positions) {
        // Picks the vertices of the +X +Y corner; those beside the straight edges are not bound by
        // the arc. The check ignores z, so it covers the corner at each height.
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
    // Each corner loses a square of side r but keeps a quarter circle, so the four together lose
    // (4 - pi) * r * r. Here that is about 0.077, which leaves an area of 2.923 and a volume of
    // about 0.731.
    float area = shape.length * shape.width - (4.0f - glm::pi<float>()) * r * r;
    // The tolerance leaves room for corners built from 32 straight segments instead of true arcs.
    // Bevel is 0 in this shape, so the formula needs no term for it.
    EXPECT_NEAR(meshcheck::SignedVolume(MakePlank(shape)), area * shape.thickness, 0.002f);
}

TEST(ScrewMesh, HeadSitsOnTopAndThreadBelow) {
    ScrewShape shape;
    Bounds b = MakeScrew(shape).ComputeBounds();
    // z = 0 is the underside of the head: the head rises from there to headHeight and the thread
    // hangs below.
    EXPECT_NEAR(b.max.z, shape.headHeight, 1e-4f);
    // Strictly below, so the screw reaches further down than threadLength alone.
    EXPECT_LT(b.min.z, -shape.threadLength);
    EXPECT_NEAR(b.max.x, shape.headRadius, 1e-3f);
    // With no thread nothing may hang below the head, including whatever reaches past threadLength
    // in the full screw.
    Bounds headOnly = MakeScrew({.threadLength = 0.0f}).ComputeBounds();
    EXPECT_NEAR(headOnly.min.z, 0.0f, 1e-4f);
}

TEST(ScrewMesh, SlotIsSunkIntoTheTop) {
    ScrewShape shape;
    Mesh mesh = MakeScrew(shape);
    // The centre of the top is slot floor, not head surface.
    bool floorAtCentre = false;
    for (const glm::vec3& p : mesh.positions) {
        // Looks for a vertex on the axis at the height of the slot floor, headHeight - slotDepth.
        // The mesh therefore needs a vertex there; a floor whose triangles merely cover the centre
        // would not pass.
        if (glm::length(glm::vec2(p)) < 1e-4f &&
            std::abs(p.z - (shape.headHeight - shape.slotDepth)) < 1e-4f) {
            floorAtCentre = true;
        }
    }
    EXPECT_TRUE(floorAtCentre);
}

TEST(ArrowMesh, PointsUp) {
    Mesh arrow = MakeArrow(1.0f, 0.6f);
    Bounds b = arrow.ComputeBounds();
    // The arrow is centred on the origin, so a length of 1 puts the tip at y = 0.5.
    EXPECT_NEAR(b.max.y, 0.5f, 1e-5f);
    // Only the tip reaches the top: the arrow is pointed, not square.
    for (const glm::vec3& p : arrow.positions) {
        // The threshold is just under the tip, so a flat or blunt end would bring in vertices with
        // x away from 0.
        if (p.y > 0.49f) {
            EXPECT_NEAR(p.x, 0.0f, 1e-5f);
        }
    }
    EXPECT_NEAR(b.Size().x, 0.6f, 1e-5f);
}

// What content gets by naming a generator is what the code's shape gives, number for number.
TEST(ArtGenerators, BuildTheSameMeshesAsTheShapesTheyName) {
    const PlankShape plank{.length = 5, .width = 0.9f, .thickness = 0.3f, .bevel = 0.04f};
    const ScrewShape screw{.headRadius = 0.25f, .slot = SlotKind::Straight, .threadLength = 0.2f};
    // Pairs a mesh described by generator and parameters with the one built directly. The default
    // rows set no parameters, so they tie the generators' defaults to those of the shape structs,
    // and the arrow's to 0.6 by 0.4.
    struct Case {
        const char* name;
        engine::MeshAsset asset;
        Mesh expected;
    } cases[] = {
        {"plank", PlankMesh(plank), MakePlank(plank)},
        {"default plank", engine::MeshAsset::Of(PlankGenerator()), MakePlank({})},
        {"screw", ScrewMesh(screw), MakeScrew(screw)},
        {"default screw", engine::MeshAsset::Of(ScrewGenerator()), MakeScrew({})},
        {"arrow", ArrowMesh(0.55f, 0.45f), MakeArrow(0.55f, 0.45f)},
        {"default arrow", engine::MeshAsset::Of(ArrowGenerator()), MakeArrow(0.6f, 0.4f)},
    };
    for (const Case& c : cases) {
        Mesh built = c.asset.Build();
        // Exact comparison with no tolerance, so both ways must run the same arithmetic on the
        // same floats.
        EXPECT_EQ(built.positions, c.expected.positions) << c.name;
        EXPECT_EQ(built.indices, c.expected.indices) << c.name;
    }
    // Reads parameters back under the names that content uses; the slot kind is held as a number,
    // 1 for straight.
    EXPECT_FLOAT_EQ(PlankMesh(plank).Get("thickness"), 0.3f);
    EXPECT_FLOAT_EQ(ScrewMesh(screw).Get("straightSlot"), 1.0f);
}

}  // namespace
}  // namespace art
