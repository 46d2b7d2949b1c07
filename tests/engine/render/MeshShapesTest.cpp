// Geometry checks of the engine's procedural meshes: closed, consistently wound, outward
// normals, sizes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/render/Shapes.h"
#include "tests/engine/render/MeshChecks.h"

namespace engine::render {
namespace {

// Holds a function instead of a mesh, so the geometry is built when the test runs and not while
// the cases are being registered.
struct ShapeCase {
    const char* name;
    std::function<Mesh()> make;
};

// GoogleTest finds this by argument lookup and uses it to show the parameter; without it the
// struct would be printed as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class ClosedShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ClosedShapeTest, IsClosedWithOutwardUnitNormals) {
    // The true asks for the convex check as well, so a shape that is not convex cannot simply be
    // added to the list below.
    meshcheck::ExpectSolid(GetParam().make(), true);
}

// The three-sided cylinder and the 3 by 2 sphere try very low segment counts. Case names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosedShapeTest,
    ::testing::Values(ShapeCase{"Cylinder", [] { return MakeCylinder(0.5f, 2.0f, 12); }},
                      ShapeCase{"ThreeSidedCylinder", [] { return MakeCylinder(1.0f, 0.2f, 3); }},
                      ShapeCase{"Sphere", [] { return MakeSphere(1.0f, 16, 8); }},
                      ShapeCase{"CoarseSphere", [] { return MakeSphere(0.5f, 3, 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CylinderMesh, SpansItsRadiusAndHeightAroundTheOrigin) {
    // The axis runs along z: a height of 2 reaches from -1 to 1.
    Bounds b = MakeCylinder(0.5f, 2.0f, 16).ComputeBounds();
    EXPECT_NEAR(b.max.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.min.z, -1.0f, 1e-5f);
    EXPECT_NEAR(b.max.z, 1.0f, 1e-5f);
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

}  // namespace
}  // namespace engine::render
