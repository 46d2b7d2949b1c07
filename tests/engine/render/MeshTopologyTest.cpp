// Which meshes the renderer may draw without their back faces.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/render/MeshTopology.h"
#include "engine/render/Shapes.h"

namespace engine::render {
namespace {

struct TopologyCase {
    const char* name;
    std::function<Mesh()> make;
    bool closed;
};

void PrintTo(const TopologyCase& c, std::ostream* out) {
    *out << c.name;
}

Mesh Without(Mesh mesh, std::size_t triangle) {
    mesh.indices.erase(mesh.indices.begin() + static_cast<std::ptrdiff_t>(triangle * 3),
                       mesh.indices.begin() + static_cast<std::ptrdiff_t>(triangle * 3 + 3));
    return mesh;
}

Mesh Flipped(Mesh mesh, std::size_t triangle) {
    std::swap(mesh.indices[triangle * 3 + 1], mesh.indices[triangle * 3 + 2]);
    return mesh;
}

const TopologyCase kCases[] = {
    // Split at the rim for their normals, and the sphere's poles have triangles of no area.
    {"Cylinder", [] { return MakeCylinder(0.5f, 1.0f); }, true},
    {"Sphere", [] { return MakeSphere(1.0f); }, true},
    {"Quad", [] { return MakeQuad(1, 1); }, false},
    {"CylinderWithAHole", [] { return Without(MakeCylinder(0.5f, 1.0f), 5); }, false},
    {"CylinderWithOneTriangleTurned", [] { return Flipped(MakeCylinder(0.5f, 1.0f), 5); }, false},
    // Both sides would be right to cull, but an edge of four triangles is not a closed surface.
    {"TwoQuadsBackToBack",
     [] {
         Mesh front = MakeQuad(1, 1);
         Mesh both = front;
         for (std::size_t i = 0; i < front.indices.size(); i += 3) {
             both.indices.push_back(front.indices[i]);
             both.indices.push_back(front.indices[i + 2]);
             both.indices.push_back(front.indices[i + 1]);
         }
         return both;
     },
     false},
    {"Empty", [] { return Mesh{}; }, false},
    {"IndexOutOfRange",
     [] {
         Mesh mesh = MakeCylinder(0.5f, 1.0f);
         mesh.indices[0] = static_cast<std::uint32_t>(mesh.positions.size());
         return mesh;
     },
     false},
};

class MeshTopologyTest : public ::testing::TestWithParam<TopologyCase> {};

TEST_P(MeshTopologyTest, ClosedOnlyWhenEveryEdgeIsSharedBothWays) {
    EXPECT_EQ(IsClosedSurface(GetParam().make()), GetParam().closed);
}

INSTANTIATE_TEST_SUITE_P(Meshes, MeshTopologyTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::render
