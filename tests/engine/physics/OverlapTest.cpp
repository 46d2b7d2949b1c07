/*
 * Places pairs of shapes in the world and checks whether they overlap, then checks the segment-box
 * distance by brute force. The first part is a table: both shapes of a row go through
 * MakeWorldShape with their own transforms, and ShapesOverlap must give the listed answer in
 * either order. Many rows come in pairs just inside and just outside the contact distance, so a
 * small error in the geometry flips one of them. The second part compares
 * SegmentBoxDistanceSquared with thousands of sampled points on random segments.
 */
#include "engine/physics/Overlap.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "tests/engine/physics/TestTransforms.h"

namespace engine::physics {
namespace {

using test::Trs;

// A unit box turned 45 degrees reaches half of this, 0.7071, from its centre. Two such boxes
// facing each other edge to edge therefore meet at a centre distance of 1.4142, and the edge cases
// sit 0.01 to either side.
const float kRoot2 = std::sqrt(2.0f);
const glm::vec3 kDiagonal = glm::normalize(glm::vec3(1, 1, 0));

// The second argument is the full size, so the faces lie 0.5 from the centre; the distances in the
// table count on it.
const Shape kUnitBox = BoxShape(glm::vec3(0.0f), glm::vec3(1.0f));
const Shape kSphere = SphereShape(glm::vec3(0.0f), 0.5f);
// The height of 2 includes the round caps: the tips are at y = 1 and -1, and the inner segment
// runs from -0.5 to 0.5. The long one below has its segment from -2 to 2.
const Shape kCapsuleY = CapsuleShape(glm::vec3(0.0f), 0.5f, 2.0f, CapsuleAxis::Y);
const Shape kLongCapsuleY = CapsuleShape(glm::vec3(0.0f), 0.5f, 5.0f, CapsuleAxis::Y);
const Shape kBox2D = Box2DShape({0, 0}, {1, 1});
const Shape kCircle = Circle2DShape({0, 0}, 0.5f);

// One row of the table. The name is printed when the row fails, and overlaps is the answer
// expected for both argument orders.
struct OverlapCase {
    const char* name;
    Shape a;
    glm::mat4 transformA;
    Shape b;
    glm::mat4 transformB;
    bool overlaps;
};

// Capsule lying along (1, -1, 0) whose axis passes `gap` outside the unit box's (+x, +y) edge,
// with both ends far from the box: only an exact segment-box distance gets it right.
glm::mat4 CapsuleAlongBoxEdge(float gap) {
    // The box edge is at (0.5, 0.5) and the capsule's radius is 0.5, so gap is the space left
    // between the edge and the capsule's surface. A gap of 0.01 puts the axis 0.51 from the edge,
    // and -0.01 puts it at 0.49, which overlaps.
    glm::vec3 center = glm::vec3(0.5f, 0.5f, 0.0f) + kDiagonal * (0.5f + gap);
    // Turning the y axis by 45 degrees about z lays it along (-1, 1, 0), at right angles to
    // kDiagonal, so the middle of the segment is its nearest point to the edge.
    return Trs(center, {0, 0, 45});
}

std::vector<OverlapCase> OverlapCases() {
    glm::mat4 origin(1.0f);
    // Scale acts differently by shape. A box stretches per axis, so a factor of 4 puts its side at
    // 2, and a capsule of radius 0.5 beside it touches up to 2.5. A sphere stays round and takes
    // the largest factor: with {1, 1, 3} its radius is 1.5, which reaches the other sphere at 1.9.
    return {
        // Box-box.
        {"box-box touching faces", kUnitBox, origin, kUnitBox, Trs({1, 0, 0}), true},
        {"box-box separated", kUnitBox, origin, kUnitBox, Trs({1.01f, 0, 0}), false},
        {"box-box rotated corner in", kUnitBox, origin, kUnitBox, Trs({1.2f, 0, 0}, {0, 0, 45}),
         true},
        {"box-box rotated corner out", kUnitBox, origin, kUnitBox, Trs({1.25f, 0, 0}, {0, 0, 45}),
         false},
        // Only the cross product of the two facing edges separates these.
        {"box-box edge to edge, apart", kUnitBox, Trs({0, 0, 0}, {0, 0, 45}), kUnitBox,
         Trs({kRoot2 + 0.01f, 0, 0}, {0, 45, 0}), false},
        {"box-box edge to edge, crossing", kUnitBox, Trs({0, 0, 0}, {0, 0, 45}), kUnitBox,
         Trs({kRoot2 - 0.01f, 0, 0}, {0, 45, 0}), true},
        {"box-box stretched reaches", kUnitBox, Trs({0, 0, 0}, {}, {4, 1, 1}), kUnitBox,
         Trs({2.4f, 0, 0}, {30, 0, 0}), true},
        {"box-box one inside the other", kUnitBox, Trs({0, 0, 0}, {}, {10, 10, 10}), kUnitBox,
         Trs({1, 2, 3}, {10, 20, 30}), true},
        // Sphere-box.
        {"sphere-box touching face", kSphere, Trs({1, 0, 0}), kUnitBox, origin, true},
        {"sphere-box separated", kSphere, Trs({1.01f, 0, 0}), kUnitBox, origin, false},
        {"sphere-box rotated corner in", kSphere, Trs({1.2f, 0, 0}), kUnitBox,
         Trs({0, 0, 0}, {0, 0, 45}), true},
        {"sphere-box rotated corner out", kSphere, Trs({1.25f, 0, 0}), kUnitBox,
         Trs({0, 0, 0}, {0, 0, 45}), false},
        {"sphere-box off the corner diagonal", kSphere, Trs({0.8f, 0.8f, 0.8f}), kUnitBox, origin,
         false},
        {"sphere-box reaching the corner", SphereShape({0, 0, 0}, 0.53f), Trs({0.8f, 0.8f, 0.8f}),
         kUnitBox, origin, true},
        {"sphere-box centre inside", kSphere, Trs({0.1f, 0, 0}), kUnitBox,
         Trs({0, 0, 0}, {}, {5, 5, 5}), true},
        // Sphere-sphere.
        {"sphere-sphere touching", kSphere, origin, kSphere, Trs({0, 1, 0}), true},
        {"sphere-sphere separated", kSphere, origin, kSphere, Trs({0, 1.01f, 0}), false},
        {"sphere-sphere scaled radius", kSphere, origin, kSphere, Trs({0, 1.9f, 0}, {}, {1, 1, 3}),
         true},
        // Capsule-sphere.
        {"capsule-sphere touching side", kCapsuleY, origin, kSphere, Trs({1, 0.5f, 0}), true},
        {"capsule-sphere touching cap", kCapsuleY, origin, kSphere, Trs({0, 1.5f, 0}), true},
        {"capsule-sphere past the cap", kCapsuleY, origin, kSphere, Trs({0, 1.52f, 0}), false},
        {"capsule-sphere rotated capsule", kCapsuleY, Trs({0, 0, 0}, {0, 0, 90}), kSphere,
         Trs({1.49f, 0, 0}), true},
        {"capsule-sphere beside a rotated capsule", kCapsuleY, Trs({0, 0, 0}, {0, 0, 90}), kSphere,
         Trs({0, 1.01f, 0}), false},
        // Capsule-capsule.
        {"capsule-capsule parallel touching", kCapsuleY, origin, kCapsuleY, Trs({1, 0.3f, 0}),
         true},
        {"capsule-capsule parallel apart", kCapsuleY, origin, kCapsuleY, Trs({1.01f, 0, 0}), false},
        {"capsule-capsule crossed touching", kCapsuleY, origin, kCapsuleY,
         Trs({0, 0, 1}, {0, 0, 90}), true},
        {"capsule-capsule crossed apart", kCapsuleY, origin, kCapsuleY,
         Trs({0, 0, 1.01f}, {0, 0, 90}), false},
        {"capsule-capsule end to end", kCapsuleY, origin, kCapsuleY, Trs({0, 2.0f, 0}), true},
        {"capsule-capsule skew, ends far", kLongCapsuleY, Trs({0, 0, 0}, {0, 0, 30}), kLongCapsuleY,
         Trs({0.2f, 0, 0.99f}, {0, 0, -30}), true},
        // Capsule-box.
        {"capsule-box along an edge, apart", kLongCapsuleY, CapsuleAlongBoxEdge(0.01f), kUnitBox,
         origin, false},
        {"capsule-box along an edge, touching", kLongCapsuleY, CapsuleAlongBoxEdge(-0.01f),
         kUnitBox, origin, true},
        {"capsule-box cap on a rotated box", kCapsuleY, Trs({0, 1.5f, 0}), kUnitBox,
         Trs({0, 0, 0}, {0, 45, 0}), true},
        {"capsule-box cap above a rotated box", kCapsuleY, Trs({0, 1.51f, 0}), kUnitBox,
         Trs({0, 0, 0}, {0, 45, 0}), false},
        {"capsule-box beside a stretched box", kCapsuleY, Trs({2.4f, 0, 0}), kUnitBox,
         Trs({0, 0, 0}, {}, {4, 1, 1}), true},
        {"capsule-box past a stretched box", kCapsuleY, Trs({2.6f, 0, 0}), kUnitBox,
         Trs({0, 0, 0}, {}, {4, 1, 1}), false},
        {"capsule-box through the box", kLongCapsuleY, Trs({0, 0, 0}, {90, 0, 0}), kUnitBox, origin,
         true},
        // 2D.
        {"2D box-box touching", kBox2D, origin, kBox2D, Trs({1, 0, 0}), true},
        {"2D box-box separated", kBox2D, origin, kBox2D, Trs({1.01f, 0, 0}), false},
        {"2D box-box rotated corner in", kBox2D, origin, kBox2D, Trs({1.2f, 0, 0}, {0, 0, 45}),
         true},
        {"2D box-box rotated corner out", kBox2D, origin, kBox2D, Trs({1.25f, 0, 0}, {0, 0, 45}),
         false},
        {"2D box-box ignore z", kBox2D, origin, kBox2D, Trs({0.5f, 0, 7}), true},
        {"2D circle-circle touching", kCircle, origin, kCircle, Trs({0, 1, 0}), true},
        {"2D circle-circle separated", kCircle, origin, kCircle, Trs({0, 1.01f, 0}), false},
        {"2D circle-box off the corner", Circle2DShape({0, 0}, 0.4f), Trs({0.8f, 0.8f, 0}), kBox2D,
         origin, false},
        {"2D circle-box reaching the corner", Circle2DShape({0, 0}, 0.43f), Trs({0.8f, 0.8f, 0}),
         kBox2D, origin, true},
        {"2D circle-box rotated box", kCircle, Trs({1.2f, 0, 0}), kBox2D,
         Trs({0, 0, 0}, {0, 0, 45}), true},
        // 2D never meets 3D.
        {"2D box with 3D box", kBox2D, origin, kUnitBox, origin, false},
        {"2D circle with sphere", kCircle, origin, kSphere, origin, false},
        {"2D circle with capsule", kCircle, origin, kCapsuleY, origin, false},
    };
}

TEST(ShapesOverlap, TableOfCasesInBothOrders) {
    for (const OverlapCase& c : OverlapCases()) {
        SCOPED_TRACE(c.name);
        WorldShape a = MakeWorldShape(c.a, c.transformA);
        WorldShape b = MakeWorldShape(c.b, c.transformB);
        EXPECT_EQ(ShapesOverlap(a, b), c.overlaps);
        // The swapped call matters because the two shapes may be of different kinds, and the
        // answer must not depend on which one is passed first.
        EXPECT_EQ(ShapesOverlap(b, a), c.overlaps);
    }
}

// The exact segment-box distance against a dense sampling of the segment: never above the
// sampled minimum, and close to it.
TEST(SegmentBoxDistance, MatchesDenseSamplingOnRandomCases) {
    // The fixed seed makes a failing round come back when the same build is run again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    // Starting above zero keeps the box from going flat; its half extents lie between 0.1 and 1.
    std::uniform_real_distribution<float> extent(0.2f, 2.0f);
    for (int round = 0; round < 300; ++round) {
        WorldShape box =
            MakeWorldShape(kUnitBox, Trs({0, 0, 0}, {angle(rng), angle(rng), angle(rng)},
                                         {extent(rng), extent(rng), extent(rng)}));
        glm::vec3 p0(coordinate(rng), coordinate(rng), coordinate(rng));
        glm::vec3 p1(coordinate(rng), coordinate(rng), coordinate(rng));
        float exact = std::sqrt(SegmentBoxDistanceSquared(p0, p1, box));

        constexpr int kSamples = 4000;
        float sampled = 1e30f;
        // The rotation has no scale in it, so its transpose is its inverse, and lengths measured
        // in the box's own axes equal world lengths.
        glm::mat3 toLocal = glm::transpose(box.rotation);
        // Both ends are sampled, hence the <=, as the nearest point is often an end of the
        // segment.
        for (int i = 0; i <= kSamples; ++i) {
            glm::vec3 p = toLocal * (p0 + (p1 - p0) * (float(i) / kSamples) - box.center);
            // How far the point lies beyond the box on each axis, zero where it is within. With
            // half extents of 0.5, the point (0.8, 0.1, 0) gives (0.3, 0, 0), a distance of 0.3; a
            // point inside gives 0.
            glm::vec3 excess = glm::max(glm::abs(p) - box.halfExtents, glm::vec3(0.0f));
            sampled = std::min(sampled, glm::length(excess));
        }
        // Moving along the segment changes the distance to the box by no more than the length
        // moved. A sample lies within half a step of the true nearest point, so the sampled
        // minimum can exceed the exact one by less than a step. The 1e-4 in both checks allows for
        // float rounding.
        float step = glm::length(p1 - p0) / kSamples;
        ASSERT_LE(exact, sampled + 1e-4f) << "round " << round;
        ASSERT_GE(exact, sampled - step - 1e-4f) << "round " << round;
    }
}

}  // namespace
}  // namespace engine::physics
