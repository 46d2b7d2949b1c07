// Steady-state steps and queries must not touch the heap. Counting replaces the global
// allocation functions for this test program only.
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/TestTransforms.h"

namespace {

bool gCounting = false;
int gAllocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The no-throw form too: the library's own would come from another heap than this delete's
// (std::stable_sort's buffer, under the address sanitizer).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
// GCC at -O1 takes these replacements for a mismatch with the library's new; they pair with
// the replacements above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace engine::physics {
namespace {

using test::Trs;

TEST(Allocation, StepsAndQueriesAllocateNothingOnceWarm) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> place(-10.0f, 10.0f);
    PhysicsWorld world;
    std::vector<ShapeId> ids;
    for (int i = 0; i < 600; ++i) {
        ShapeDef def;
        def.shape = i % 3 == 0 ? SphereShape({}, 0.7f) : BoxShape({}, {1, 1, 1});
        def.transform = Trs({place(rng), place(rng), place(rng)}, {place(rng) * 9, 0, 0});
        def.isTrigger = i % 4 == 0;
        def.hasRigidBody = i % 2 == 0;
        def.bodyId = static_cast<uint32_t>(i);
        ids.push_back(world.AddShape(def));
    }
    std::vector<RaycastHit> hits;
    hits.reserve(600);
    auto exercise = [&](float wiggle) {
        for (size_t i = 0; i < ids.size(); i += 7) {
            const WorldShape* shape = world.GetWorldShape(ids[i]);
            world.SetTransform(ids[i], Trs(shape->center + glm::vec3(wiggle, 0, 0)));
        }
        world.Step();
        for (int i = 0; i < 50; ++i) {
            Ray ray{{place(rng), place(rng), -20}, {0, 0, 1}};
            world.Raycast(ray);
            world.RaycastAll(ray, hits);
            world.CheckSphere(ray.origin, 2.0f);
        }
    };
    // Warm up: buffers grow to the scene's size, moved shapes get their grown boxes.
    for (int i = 0; i < 5; ++i)
        exercise(i % 2 == 0 ? 0.3f : -0.3f);

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 4; ++i)
        exercise(i % 2 == 0 ? 0.02f : -0.02f);
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
}

}  // namespace
}  // namespace engine::physics
