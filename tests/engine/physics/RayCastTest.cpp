/*
 * Checks ray casts at two levels: against one shape, and through a PhysicsWorld holding several.
 * The single-shape part is a table of shapes, rays and expected hits, run through RayCastShape,
 * which settles the geometry: distance, normal, scale and rays that start inside. The world part
 * uses a fixture that puts boxes along z and casts towards +z, so the expected distances are
 * simple sums. It covers what the world adds to the geometry: choosing the nearest hit, layer
 * masks, triggers, changes to shapes after they were added, and the order of results.
 */
#include "engine/physics/RayCast.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/TestTransforms.h"

namespace engine::physics {
namespace {

using test::Trs;

// Relative for distances above 1, absolute below: the test multiplies it by the larger of 1 and
// the expected distance. A hit at 4.5 may be off by 0.00045, the long ray's 1999.6 by about 0.2.
constexpr float kTolerance = 1e-4f;
const float kHalfRoot2 = std::sqrt(0.5f);

// One row of the table. When hits is false, distance and normal are just fillers that the test
// doesn't read.
struct RayCase {
    const char* name;
    Shape shape;
    glm::mat4 transform;
    glm::vec3 origin;
    glm::vec3 direction;  // normalised by the test
    float maxDistance;
    bool hits;
    // Measured along the normalised direction, so in world units even where the row gives a longer
    // direction vector.
    float distance;
    glm::vec3 normal;
};

const Shape kUnitBox = BoxShape(glm::vec3(0.0f), glm::vec3(1.0f));
const Shape kSphere = SphereShape(glm::vec3(0.0f), 0.5f);
// The height of 2 covers both caps, so the tips are at y = 1 and -1 and the caps are centred at
// 0.5 and -0.5.
const Shape kCapsuleY = CapsuleShape(glm::vec3(0.0f), 0.5f, 2.0f, CapsuleAxis::Y);
const glm::mat4 kIdentity(1.0f);

// Expected box distances come from where the ray meets a face. For the box turned 45 degrees, the
// face seen at height 0.2 is at x = -(0.7071 - 0.2) = -0.5071, so a ray from -5 travels 4.4929.
// The oblique ray runs straight into the edge at (-0.5, 0.5), meeting two faces at once, and the
// row fixes the x face as the answer. The grazing ray drops 0.1 over 5 units of x and lands on the
// top at x = 0. A ray starting inside a shape, or leaving from its surface, reports no hit.
std::vector<RayCase> RayCases() {
    glm::vec3 none(0.0f);
    // A sphere's radius grows by the largest scale factor. A capsule takes its radius from the
    // axes across it and its height from its own: {2, 3, 1} turns radius 0.5 and height 2 into 1
    // and 6. The tip is then at y = 3, 7 below the origin at 10, and the cap centre is at y = 2. A
    // ray at y = 2.5 passes 0.5 above that centre and meets the cap at x = -sqrt(1 - 0.25), about
    // -0.866. A capsule lower than twice its radius acts as a sphere. A ray that just touches a
    // side counts as a hit.
    return {
        // Boxes.
        {"box face", kUnitBox, kIdentity, {0, 0, -5}, {0, 0, 1}, 100, true, 4.5f, {0, 0, -1}},
        {"box scaled along x",
         kUnitBox,
         Trs({0, 0, 0}, {}, {2, 1, 1}),
         {-5, 0, 0},
         {1, 0, 0},
         100,
         true,
         4.0f,
         {-1, 0, 0}},
        {"box rotated 45 about z",
         kUnitBox,
         Trs({0, 0, 0}, {0, 0, 45}),
         {-5, 0.2f, 0},
         {1, 0, 0},
         100,
         true,
         5.0f - (0.5f / kHalfRoot2 - 0.2f),
         {-kHalfRoot2, kHalfRoot2, 0}},
        {"box rotated and stretched, long side",
         kUnitBox,
         Trs({0, 0, 0}, {0, 90, 0}, {3, 1, 1}),
         {0, 0, -5},
         {0, 0, 1},
         100,
         true,
         3.5f,
         {0, 0, -1}},
        {"box rotated and stretched, short side",
         kUnitBox,
         Trs({0, 0, 0}, {0, 90, 0}, {3, 1, 1}),
         {-5, 0, 0},
         {1, 0, 0},
         100,
         true,
         4.5f,
         {-1, 0, 0}},
        {"box centre offset is scaled",
         BoxShape({0, 1, 0}, {1, 1, 1}),
         Trs({0, 0, 0}, {}, {1, 2, 1}),
         {0, 10, 0},
         {0, -1, 0},
         100,
         true,
         7.0f,
         {0, 1, 0}},
        {"box oblique",
         kUnitBox,
         kIdentity,
         {-5, 5, 0},
         {1, -1, 0},
         100,
         true,
         4.5f / kHalfRoot2,
         {-1, 0, 0}},
        {"box grazing angle",
         kUnitBox,
         kIdentity,
         {-5, 0.6f, 0},
         {1, -0.02f, 0},
         100,
         true,
         5.0f * std::sqrt(1.0f + 0.0004f),
         {0, 1, 0}},
        {"box parallel to a face, outside",
         kUnitBox,
         kIdentity,
         {0, 0.501f, -5},
         {0, 0, 1},
         100,
         false,
         0,
         none},
        {"box parallel to a face, in its plane",
         kUnitBox,
         kIdentity,
         {0, 0.5f, -5},
         {0, 0, 1},
         100,
         true,
         4.5f,
         {0, 0, -1}},
        {"box miss beside", kUnitBox, kIdentity, {0, 2, -5}, {0, 0, 1}, 100, false, 0, none},
        {"box behind the origin", kUnitBox, kIdentity, {0, 0, -5}, {0, 0, -1}, 100, false, 0, none},
        {"box beyond max distance",
         kUnitBox,
         kIdentity,
         {0, 0, -5},
         {0, 0, 1},
         4.4f,
         false,
         0,
         none},
        {"box exactly at max distance",
         kUnitBox,
         kIdentity,
         {0, 0, -5},
         {0, 0, 1},
         4.5f,
         true,
         4.5f,
         {0, 0, -1}},
        {"box from inside", kUnitBox, kIdentity, {0.1f, 0, 0}, {0, 0, 1}, 100, false, 0, none},
        {"box from a face, outwards",
         kUnitBox,
         kIdentity,
         {0, 0, 0.5f},
         {0, 0, 1},
         100,
         false,
         0,
         none},
        {"box zero scale",
         kUnitBox,
         Trs({0, 0, 0}, {}, {0, 1, 1}),
         {-5, 0, 0},
         {1, 0, 0},
         100,
         true,
         5.0f,
         {-1, 0, 0}},
        // Spheres.
        {"sphere", kSphere, kIdentity, {-5, 0, 0}, {1, 0, 0}, 100, true, 4.5f, {-1, 0, 0}},
        {"sphere takes the largest scale",
         kSphere,
         Trs({0, 0, 0}, {}, {1, 3, 2}),
         {-5, 0, 0},
         {1, 0, 0},
         100,
         true,
         3.5f,
         {-1, 0, 0}},
        {"sphere centre offset is scaled",
         SphereShape({1, 0, 0}, 0.5f),
         Trs({0, 0, 0}, {}, {2, 2, 2}),
         {2, 5, 0},
         {0, -1, 0},
         100,
         true,
         4.0f,
         {0, 1, 0}},
        {"sphere off centre",
         kSphere,
         kIdentity,
         {-5, 0.3f, 0},
         {1, 0, 0},
         100,
         true,
         4.6f,
         {-0.8f, 0.6f, 0}},
        {"sphere just missed", kSphere, kIdentity, {-5, 0.501f, 0}, {1, 0, 0}, 100, false, 0, none},
        {"sphere from inside", kSphere, kIdentity, {0, 0.2f, 0}, {1, 0, 0}, 100, false, 0, none},
        {"sphere long ray",
         kSphere,
         Trs({1000, 0, 0}),
         {-1000, 0.3f, 0},
         {1, 0, 0},
         5000,
         true,
         1999.6f,
         {-0.8f, 0.6f, 0}},
        // Capsules.
        {"capsule side", kCapsuleY, kIdentity, {-5, 0, 0}, {1, 0, 0}, 100, true, 4.5f, {-1, 0, 0}},
        {"capsule cap", kCapsuleY, kIdentity, {0, 5, 0}, {0, -1, 0}, 100, true, 4.0f, {0, 1, 0}},
        {"capsule cap off axis",
         kCapsuleY,
         kIdentity,
         {0.3f, 5, 0},
         {0, -1, 0},
         100,
         true,
         4.1f,
         {0.6f, 0.8f, 0}},
        {"capsule parallel to axis, outside",
         kCapsuleY,
         kIdentity,
         {0.6f, 5, 0},
         {0, -1, 0},
         100,
         false,
         0,
         none},
        {"capsule along x, rotated to y",
         CapsuleShape({0, 0, 0}, 0.5f, 2.0f, CapsuleAxis::X),
         Trs({0, 0, 0}, {0, 0, 90}),
         {0, 5, 0},
         {0, -1, 0},
         100,
         true,
         4.0f,
         {0, 1, 0}},
        {"capsule scaled: radius from the cross axes, height from its own",
         kCapsuleY,
         Trs({0, 0, 0}, {}, {2, 3, 1}),
         {0, 10, 0},
         {0, -1, 0},
         100,
         true,
         7.0f,
         {0, 1, 0}},
        {"capsule scaled, side",
         kCapsuleY,
         Trs({0, 0, 0}, {}, {2, 3, 1}),
         {-5, 0, 0},
         {1, 0, 0},
         100,
         true,
         4.0f,
         {-1, 0, 0}},
        {"capsule scaled, cap from the side",
         kCapsuleY,
         Trs({0, 0, 0}, {}, {2, 3, 1}),
         {-5, 2.5f, 0},
         {1, 0, 0},
         100,
         true,
         5.0f - std::sqrt(0.75f),
         {-std::sqrt(0.75f), 0.5f, 0}},
        {"capsule short: a sphere",
         CapsuleShape({0, 0, 0}, 0.5f, 0.5f, CapsuleAxis::Y),
         kIdentity,
         {0, 5, 0},
         {0, -1, 0},
         100,
         true,
         4.5f,
         {0, 1, 0}},
        {"capsule from inside the cap",
         kCapsuleY,
         kIdentity,
         {0, 0.9f, 0},
         {0, 1, 0},
         100,
         false,
         0,
         none},
        {"capsule grazing along its side",
         kCapsuleY,
         kIdentity,
         {0.5f, 5, 0},
         {0, -1, 0},
         100,
         true,
         4.5f,
         {1, 0, 0}},
        {"capsule missed with no distance limit",
         kCapsuleY,
         kIdentity,
         {-5, 3, 0},
         {1, 0, 0},
         kInfinity,
         false,
         0,
         none},
        {"sphere missed with no distance limit",
         kSphere,
         kIdentity,
         {-5, 3, 0},
         {1, 0, 0},
         kInfinity,
         false,
         0,
         none},
        // 2D shapes are invisible to rays.
        {"2D box",
         Box2DShape({0, 0}, {1, 1}),
         kIdentity,
         {0, 0, -5},
         {0, 0, 1},
         100,
         false,
         0,
         none},
        {"2D circle",
         Circle2DShape({0, 0}, 1),
         kIdentity,
         {-5, 0, 0},
         {1, 0, 0},
         100,
         false,
         0,
         none},
    };
}

TEST(RayCastShape, TableOfCases) {
    for (const RayCase& c : RayCases()) {
        SCOPED_TRACE(c.name);
        WorldShape shape = MakeWorldShape(c.shape, c.transform);
        // RayCastShape gets a unit direction here; without this the oblique row's distance would
        // come out in units of its longer direction vector.
        Ray ray{c.origin, glm::normalize(c.direction)};
        ShapeRayHit hit;
        bool hits = RayCastShape(shape, ray, c.maxDistance, hit);
        // A wrong hit flag ends the whole test, since the distance and normal checks below make
        // sense just when both sides agree.
        ASSERT_EQ(hits, c.hits);
        if (!hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, kTolerance * std::max(1.0f, c.distance));
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
        EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-3f);
    }
}

// A world with a few shapes along +z, hit by rays cast from z = -10 towards +z.
class RaycastWorld : public ::testing::Test {
protected:
    // Adds a unit box centred on the z axis. Its near face is at z - 0.5, so the default ray from
    // -10 reaches it after z + 9.5: a box at 3 is hit at 12.5.
    ShapeId AddBox(float z, int layer = 0, bool trigger = false, uint64_t user = 0) {
        ShapeDef def;
        def.shape = kUnitBox;
        def.transform = Trs({0, 0, z});
        def.layer = layer;
        def.isTrigger = trigger;
        def.userValue = user;
        return world.AddShape(def);
    }

    // The defaults mean no distance limit, the layers that leave out Ignore Raycast, and triggers
    // included; tests pass just the arguments they are about.
    std::optional<RaycastHit> Cast(glm::vec3 origin = {0, 0, -10}, float maxDistance = kInfinity,
                                   uint32_t mask = kDefaultRaycastLayers,
                                   QueryTriggers triggers = QueryTriggers::Collide) {
        return world.Raycast({origin, {0, 0, 1}}, maxDistance, mask, triggers);
    }

    // The framework builds a new fixture for each test, so each one starts with an empty world and
    // shape indices don't carry over.
    PhysicsWorld world;
};

TEST_F(RaycastWorld, NearestOfSeveralWithItsPointNormalAndUserValue) {
    AddBox(6, 0, false, 60);
    // The nearest box is added second of three, so neither the first nor the last one added is the
    // right answer.
    ShapeId middle = AddBox(3, 0, false, 30);
    AddBox(9, 0, false, 90);
    auto hit = Cast();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->shape, middle);
    EXPECT_EQ(hit->userValue, 30u);
    EXPECT_FLOAT_EQ(hit->distance, 12.5f);
    // The point is the origin plus the distance along the ray: -10 + 12.5 = 2.5, the near face of
    // the box at 3.
    EXPECT_NEAR(hit->point.z, 2.5f, 1e-5f);
    EXPECT_EQ(hit->normal, glm::vec3(0, 0, -1));
}

TEST_F(RaycastWorld, RayStartingInsideAShapeSkipsItAndFindsTheNextOne) {
    AddBox(0);
    ShapeId next = AddBox(3);
    // The origin at 0.2 is inside the first box, which ends at 0.5. The next near face is at 2.5,
    // which leaves 2.3 to travel.
    auto hit = Cast({0, 0, 0.2f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->shape, next);
    EXPECT_NEAR(hit->distance, 2.3f, 1e-5f);
}

// The boxes stand in a row on different layers, so each mask must look past nearer boxes that it
// leaves out. The default mask skips the first box and stops at Water; the mask for layer 9 passes
// two boxes to reach the third.
TEST_F(RaycastWorld, MasksSelectLayersAndTheDefaultSkipsIgnoreRaycast) {
    AddBox(0, LayerMask::NameToLayer("Ignore Raycast"));
    ShapeId water = AddBox(3, LayerMask::NameToLayer("Water"));
    ShapeId custom = AddBox(6, 9);

    EXPECT_EQ(Cast()->shape, water);
    // The first box's id wasn't kept, so it is known by its index: the first shape added to a new
    // world gets 0.
    EXPECT_EQ(Cast({0, 0, -10}, kInfinity, kAllLayers)->shape.index, 0u);
    EXPECT_EQ(Cast({0, 0, -10}, kInfinity, LayerMask::Bit(9))->shape, custom);
    // No box is on the UI layer, and a mask of 0 selects no layer at all, so both casts come back
    // empty.
    EXPECT_FALSE(Cast({0, 0, -10}, kInfinity, LayerMask::GetMask("UI")));
    EXPECT_FALSE(Cast({0, 0, -10}, kInfinity, 0u));
}

// The trigger stands in front of the solid box, so ignoring triggers must let the ray go on to the
// box behind it, not end the cast there.
TEST_F(RaycastWorld, TriggersAreHitUnlessTheQueryIgnoresThem) {
    ShapeId trigger = AddBox(0, 0, true);
    ShapeId solid = AddBox(3);
    EXPECT_EQ(Cast()->shape, trigger);
    EXPECT_EQ(Cast({0, 0, -10}, kInfinity, kAllLayers, QueryTriggers::Ignore)->shape, solid);
}

// The near face is at -0.5, exactly 9.5 from the origin: a limit of 9.5 still hits, and 9.49 falls
// short.
TEST_F(RaycastWorld, MaxDistanceIsInclusive) {
    AddBox(0);
    EXPECT_FALSE(Cast({0, 0, -10}, 9.49f));
    EXPECT_TRUE(Cast({0, 0, -10}, 9.5f));
}

TEST_F(RaycastWorld, DisabledAndRemovedShapesAreNotHit) {
    ShapeId front = AddBox(0);
    ShapeId back = AddBox(3);
    // Disabling keeps the id valid, so the shape can be switched on again and is hit as before.
    // Removing it is final.
    ASSERT_TRUE(world.SetEnabled(front, false));
    EXPECT_EQ(Cast()->shape, back);
    ASSERT_TRUE(world.SetEnabled(front, true));
    EXPECT_EQ(Cast()->shape, front);
    ASSERT_TRUE(world.RemoveShape(front));
    EXPECT_EQ(Cast()->shape, back);
    // After removal the old id is refused: both calls return false, and the last cast shows that
    // the remaining box wasn't touched.
    EXPECT_FALSE(world.IsValid(front));
    EXPECT_FALSE(world.SetEnabled(front, true));
    EXPECT_FALSE(world.RemoveShape(front));
    EXPECT_EQ(Cast()->shape, back);
}

TEST_F(RaycastWorld, MovedShapeIsHitWhereItIsNow) {
    ShapeId box = AddBox(0);
    ASSERT_TRUE(world.SetTransform(box, Trs({5, 0, 0})));
    // The box now spans x from 4.5 to 5.5, so the default ray at x = 0 passes it.
    EXPECT_FALSE(Cast());
    EXPECT_TRUE(Cast({5, 0, -10}));
    // A small move stays within the grown broad-phase box and is still exact.
    ASSERT_TRUE(world.SetTransform(box, Trs({5.05f, 0, 0})));
    // The near side in x has moved from 4.5 to 4.55. A ray at 4.54 would have hit the old position
    // and must now miss, while 4.56 hits.
    EXPECT_FALSE(Cast({4.54f, 0, -10}));
    EXPECT_TRUE(Cast({4.56f, 0, -10}));
}

TEST_F(RaycastWorld, DirectionNeedNotBeUnitAndZeroHitsNothing) {
    AddBox(0);
    auto hit = world.Raycast({{0, 0, -10}, {0, 0, 7}});
    ASSERT_TRUE(hit);
    // The direction has length 7, yet the distance is in world units: 9.5, not 9.5 / 7.
    EXPECT_FLOAT_EQ(hit->distance, 9.5f);
    EXPECT_FALSE(world.Raycast({{0, 0, -10}, {0, 0, 0}}));
}

// The boxes go in as far, trigger, near, so the result comes out right only if it is sorted by
// distance. Their distances are 15.5, 12.5 and 6.5. The other three boxes are left out for
// different reasons: the layer, the origin inside, and a near face 29.5 away against a limit of
// 20.
TEST_F(RaycastWorld, RaycastAllReportsEachShapeOnceNearestFirst) {
    ShapeId far = AddBox(6);
    ShapeId trigger = AddBox(3, 0, true);
    AddBox(0, LayerMask::NameToLayer("Ignore Raycast"));
    ShapeId near = AddBox(-3);
    AddBox(-10);  // the origin is inside it
    AddBox(20);   // beyond max distance

    std::vector<RaycastHit> hits;
    ASSERT_EQ(world.RaycastAll({{0, 0, -10}, {0, 0, 1}}, hits, 20.0f), 3);
    EXPECT_EQ(hits[0].shape, near);
    EXPECT_EQ(hits[1].shape, trigger);
    EXPECT_EQ(hits[2].shape, far);
    EXPECT_FLOAT_EQ(hits[2].distance, 15.5f);

    // The vector still holds the three earlier hits. Had the new ones been appended, index 1 would
    // be the trigger and not the far box, so this also checks that old results are replaced.
    ASSERT_EQ(world.RaycastAll({{0, 0, -10}, {0, 0, 1}}, hits, 20.0f, kDefaultRaycastLayers,
                               QueryTriggers::Ignore),
              2);
    EXPECT_EQ(hits[1].shape, far);
}

TEST_F(RaycastWorld, EqualDistancesGoToTheLowerIndex) {
    // Two boxes with the same front face; the answer must not depend on the tree.
    ShapeDef def;
    // The boxes are shifted by 0.2 to either side in x, so both still cover the ray at x = 0 and
    // are hit at exactly 9.5. The tie goes to the one added first, which has the lower index.
    def.shape = kUnitBox;
    def.transform = Trs({0.2f, 0, 0});
    ShapeId first = world.AddShape(def);
    def.transform = Trs({-0.2f, 0, 0});
    world.AddShape(def);
    EXPECT_EQ(Cast()->shape, first);
}

// A radius of 0 tests a single point, which counts as touching when it is inside a box. From z =
// -1 the near face is 0.5 away, so radius 0.5 just touches and 0.49 doesn't.
TEST_F(RaycastWorld, CheckSphereFindsTouchingShapes) {
    AddBox(0);
    AddBox(5, 0, true);
    EXPECT_TRUE(world.CheckSphere({0, 0, 0}, 0));
    EXPECT_TRUE(world.CheckSphere({0, 0, -1}, 0.5f));
    EXPECT_FALSE(world.CheckSphere({0, 0, -1}, 0.49f));
    EXPECT_TRUE(world.CheckSphere({0, 0, 5}, 0));
    // The point is inside the trigger box, which this query ignores, and the solid box ends 4.5
    // away.
    EXPECT_FALSE(world.CheckSphere({0, 0, 5}, 0, kAllLayers, QueryTriggers::Ignore));
}

}  // namespace
}  // namespace engine::physics
