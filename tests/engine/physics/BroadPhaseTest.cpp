// The world's tree-driven answers against brute force over every shape, on seeded random
// scenes that keep changing: moves (small and large), removals, additions, enable toggles.
#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/physics/Overlap.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayCast.h"
#include "tests/engine/physics/TestTransforms.h"

namespace engine::physics {
namespace {

using test::Trs;

// Checks the world's ray answers and contact pairs against loops that test the recorded shapes one
// by one or pair by pair. RandomScene applies each of its changes both to the world and to its own
// records; the brute-force helpers take their filters from the records and the placed geometry
// from the world. A record's age doubles as its user value, so a hit or contact event can be
// matched to its record. The scene's generator also drives the rays, so a seed replays a test.
// Contact tests call Step before they read events or touching pairs.
constexpr float kSceneHalf = 30.0f;

// What the test knows about each shape it added, to check the world against.
struct Record {
    ShapeId id;
    // Mutate writes new transforms and enabled flags here as well as to the world. A change made
    // on one side only would leave the brute force describing another scene.
    ShapeDef def;
    // Equal to def.userValue. Ages rise in the order of adding, so the smaller age of a pair
    // belongs to the shape added first.
    uint64_t age = 0;
};

// Two scenes with the same seed and the same sequence of calls get the same shapes with the same
// ages, which lets a test compare two worlds pair by pair.
class RandomScene {
public:
    explicit RandomScene(uint32_t seed) : rng_(seed) {}

    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    // The distribution includes both ends, hence count - 1: Index(4) gives 0 to 3. The count must
    // be at least 1, since an empty range is not allowed.
    int Index(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
    bool Chance(float p) { return Uniform(0, 1) < p; }

    glm::mat4 RandomTransform() {
        glm::vec3 position(Uniform(-kSceneHalf, kSceneHalf), Uniform(-kSceneHalf, kSceneHalf),
                           Uniform(-kSceneHalf, kSceneHalf));
        glm::vec3 euler(Uniform(0, 360), Uniform(0, 360), Uniform(0, 360));
        glm::vec3 scale(Uniform(0.5f, 2.0f), Uniform(0.5f, 2.0f), Uniform(0.5f, 2.0f));
        return Trs(position, euler, scale);
    }

    Shape RandomShape() {
        // Out of ten draws, 0 to 3 give a box, 4 and 5 a sphere, 6 to 8 a capsule, and 9 a 2D
        // shape, split evenly between box and circle.
        int kind = Index(10);
        if (kind < 4)
            return BoxShape({Uniform(-0.5f, 0.5f), 0, 0}, {Uniform(0.5f, 3), 1, Uniform(0.5f, 2)});
        if (kind < 6) return SphereShape({0, Uniform(-0.5f, 0.5f), 0}, Uniform(0.3f, 1.5f));
        if (kind < 9) {
            return CapsuleShape({}, Uniform(0.2f, 0.8f), Uniform(0.5f, 4.0f),
                                static_cast<CapsuleAxis>(Index(3)));
        }
        return Chance(0.5f) ? Box2DShape({0, 0}, {Uniform(0.5f, 3), Uniform(0.5f, 3)})
                            : Circle2DShape({0, 0}, Uniform(0.3f, 1.5f));
    }

    void AddRandom() {
        ShapeDef def;
        def.shape = RandomShape();
        def.transform = RandomTransform();
        // Layers 0 to 3 are the ones whose trees the ray test validates; a wider range here needs
        // wider loops there.
        def.layer = Index(4);
        def.isTrigger = Chance(0.2f);
        def.enabled = Chance(0.9f);
        def.hasRigidBody = Chance(0.3f);
        // Of 2000 shapes about 600 have a rigid body, some 15 for each of the 40 ids, so pairs
        // within one body do come up and must be left out.
        def.bodyId = static_cast<uint32_t>(Index(40));
        Add(def);
    }
    // Overwrites the caller's user value with the next age. The stamp has to come before AddShape,
    // because the world is given record.def.
    void Add(const ShapeDef& def) {
        Record record;
        record.def = def;
        record.def.userValue = nextAge_;
        record.age = nextAge_++;
        record.id = world.AddShape(record.def);
        records.push_back(record);
    }

    // Moves, removes, adds and toggles, leaving the number of shapes as it was. Needs at least 60
    // records, or the removals would run out of shapes to pick. It returns void because the ASSERT
    // macros return from the function they stand in.
    void Mutate() {
        for (int i = 0; i < 200; ++i) {
            Record& r = records[Index(static_cast<int>(records.size()))];
            if (Chance(0.7f)) {
                // A small nudge that mostly stays inside the grown box.
                r.def.transform[3] += glm::vec4(Uniform(-0.15f, 0.15f), Uniform(-0.15f, 0.15f),
                                                Uniform(-0.15f, 0.15f), 0);
            } else {
                // The other moves, about three in ten, jump anywhere in the scene and change
                // rotation and scale too.
                r.def.transform = RandomTransform();
            }
            ASSERT_TRUE(world.SetTransform(r.id, r.def.transform));
        }
        for (int i = 0; i < 60; ++i) {
            int pick = Index(static_cast<int>(records.size()));
            ASSERT_TRUE(world.RemoveShape(records[pick].id));
            // Erasing keeps the records in age order, but from here on a record's position no
            // longer follows from its age.
            records.erase(records.begin() + pick);
        }
        for (int i = 0; i < 60; ++i)
            AddRandom();
        for (int i = 0; i < 40; ++i) {
            Record& r = records[Index(static_cast<int>(records.size()))];
            // A shape picked twice flips back. Record and world still agree, since each toggle
            // sets the world from the record.
            r.def.enabled = !r.def.enabled;
            ASSERT_TRUE(world.SetEnabled(r.id, r.def.enabled));
        }
    }

    Ray RandomRay() {
        glm::vec3 origin(Uniform(-kSceneHalf, kSceneHalf), Uniform(-kSceneHalf, kSceneHalf),
                         Uniform(-kSceneHalf, kSceneHalf));
        glm::vec3 direction(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        // A vector near zero has no useful direction, and normalizing a zero one would divide by
        // zero.
        if (glm::length(direction) < 0.1f) direction = {0, 0, 1};
        return {origin, glm::normalize(direction)};
    }

    // Open to the tests, which step and query it directly. A shape added here without Add has no
    // record, so the brute force doesn't see it.
    PhysicsWorld world;
    std::vector<Record> records;

private:
    // Shapes, changes, rays and the tests' own choices draw from this one sequence, so one extra
    // draw shifts everything after it.
    std::mt19937 rng_;
    uint64_t nextAge_ = 1;
};

bool Accepts(const Record& r, uint32_t mask, QueryTriggers triggers) {
    return r.def.enabled && (LayerMask::Bit(r.def.layer) & mask) != 0 &&
           !(r.def.isTrigger && triggers == QueryTriggers::Ignore);
}

// Finds every hit by casting against each accepted shape in turn. It shows whether the world
// reaches the right shapes, not whether RayCastShape itself is right.
std::vector<RaycastHit> BruteForceHits(const RandomScene& scene, const Ray& ray, float maxDistance,
                                       uint32_t mask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    for (const Record& r : scene.records) {
        if (!Accepts(r, mask, triggers)) continue;
        ShapeRayHit hit;
        if (RayCastShape(*scene.world.GetWorldShape(r.id), ray, maxDistance, hit)) {
            // The point stays zero: the tests using this list compare shape, distance and, in one,
            // user value.
            hits.push_back({r.id, r.def.userValue, {}, hit.normal, hit.distance});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        // Equal distances fall back to the smaller index, so the nearest hit is well defined. Hits
        // at 5 (index 9), 5 (index 2) and 3 (index 7) sort to 7, 2, 9. The world must break ties
        // the same way to pass.
        return a.distance != b.distance ? a.distance < b.distance : a.shape.index < b.shape.index;
    });
    return hits;
}

using PairKey = std::tuple<uint64_t, uint64_t, ContactKind>;

// Tests every pair once, 1,999,000 of them for 2000 shapes. The layer matrix is not consulted, so
// a test that keeps layers apart has to filter the result.
std::set<PairKey> BruteForcePairs(const RandomScene& scene) {
    std::set<PairKey> pairs;
    const auto& rs = scene.records;
    for (size_t i = 0; i < rs.size(); ++i) {
        for (size_t j = i + 1; j < rs.size(); ++j) {
            const ShapeDef& a = rs[i].def;
            const ShapeDef& b = rs[j].def;
            if (!a.enabled || !b.enabled) continue;
            // Both flags are needed: AddRandom gives a body id to shapes without a rigid body too,
            // and an equal id means nothing there. The rule comes before the trigger check, so a
            // trigger doesn't pair within its own body either.
            if (a.hasRigidBody && b.hasRigidBody && a.bodyId == b.bodyId) continue;
            bool trigger = a.isTrigger || b.isTrigger;
            // A trigger pairs even with no body on either side; two solids need at least one.
            if (!trigger && !a.hasRigidBody && !b.hasRigidBody) continue;
            if (!ShapesOverlap(*scene.world.GetWorldShape(rs[i].id),
                               *scene.world.GetWorldShape(rs[j].id))) {
                continue;
            }
            // Looking at one shape is enough as long as ShapesOverlap turns down a 2D shape
            // against a 3D one.
            bool planar = Is2D(a.shape.kind);
            ContactKind kind = trigger
                                   ? (planar ? ContactKind::Trigger2D : ContactKind::Trigger)
                                   : (planar ? ContactKind::Collision2D : ContactKind::Collision);
            // Events name the older shape first, so the key is built the same way.
            uint64_t first = std::min(rs[i].age, rs[j].age);
            uint64_t second = std::max(rs[i].age, rs[j].age);
            pairs.insert({first, second, kind});
        }
    }
    return pairs;
}

TEST(BroadPhase, RayAnswersMatchBruteForceWhileTheSceneChanges) {
    RandomScene scene(2024);
    for (int i = 0; i < 2500; ++i)
        scene.AddRandom();
    std::vector<RaycastHit> hits;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // Round 0 starts with every leaf waiting to be filed, and round 3 with more new leaves
        // than old: the first ray builds the whole tree at once. In the other rounds the first
        // ray files the changed leaves one by one into the tree as it stands.
        if (round == 3) {
            for (int i = 0; i < 3000; ++i)
                scene.AddRandom();
        }
        bool rebuilds = round == 0 || round == 3;
        // Checked before the first ray, so the trees must be consistent while changes still wait
        // to be filed.
        for (int layer = 0; layer < 4; ++layer)
            ASSERT_TRUE(scene.world.GetTree(layer).Validate()) << "layer " << layer;
        int hitCount = 0;
        for (int i = 0; i < 300; ++i) {
            Ray ray = scene.RandomRay();
            // Half the rays have a finite reach, so that hits beyond the limit must be dropped by
            // both sides.
            float maxDistance = scene.Chance(0.5f) ? kInfinity : scene.Uniform(1, 40);
            // Masks of one or two of the scene's layers skip the other layers' trees.
            static constexpr uint32_t kMasks[] = {kAllLayers, kDefaultRaycastLayers, 1u << 1,
                                                  (1u << 0) | (1u << 3)};
            uint32_t mask = kMasks[scene.Index(4)];
            QueryTriggers triggers =
                scene.Chance(0.5f) ? QueryTriggers::Collide : QueryTriggers::Ignore;

            std::vector<RaycastHit> expected =
                BruteForceHits(scene, ray, maxDistance, mask, triggers);
            auto nearest = scene.world.Raycast(ray, maxDistance, mask, triggers);
            // Stops the test on a mismatch, because the lines below read expected[0], which an
            // empty list doesn't have.
            ASSERT_EQ(nearest.has_value(), !expected.empty()) << "ray " << i;
            if (nearest) {
                ++hitCount;
                EXPECT_EQ(nearest->shape, expected[0].shape) << "ray " << i;
                // The tolerance grows with distance: 0.0001 up to a distance of 1, 0.004 at 40.
                EXPECT_NEAR(nearest->distance, expected[0].distance,
                            1e-4f * std::max(1.0f, expected[0].distance))
                    << "ray " << i;
                EXPECT_EQ(nearest->userValue, expected[0].userValue);
            }
            scene.world.RaycastAll(ray, hits, maxDistance, mask, triggers);
            ASSERT_EQ(hits.size(), expected.size()) << "ray " << i;
            for (size_t k = 0; k < hits.size(); ++k) {
                EXPECT_EQ(hits[k].shape, expected[k].shape) << "ray " << i << " hit " << k;
                EXPECT_NEAR(hits[k].distance, expected[k].distance,
                            1e-4f * std::max(1.0f, expected[k].distance));
            }
        }
        EXPECT_GT(hitCount, 50);                   // the scene is dense enough to test something
        for (int layer = 0; layer < 4; ++layer) {  // each layer's shapes have a tree
            ASSERT_TRUE(scene.world.GetTree(layer).Validate()) << "layer " << layer;
            // Zero insertions mean the tree was built whole. This is read after the rays, since
            // the first ray to search a layer does the filing.
            EXPECT_EQ(scene.world.GetTree(layer).GetInsertionsSinceRebuild() == 0, rebuilds)
                << "layer " << layer;
        }
        scene.Mutate();
    }
}

TEST(BroadPhase, StepPairsMatchBruteForceWhileTheSceneChanges) {
    RandomScene scene(77);
    for (int i = 0; i < 2000; ++i)
        scene.AddRandom();
    std::set<PairKey> previous;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        scene.world.Step();
        std::set<PairKey> expected = BruteForcePairs(scene);
        std::set<PairKey> current;
        std::set<PairKey> exited;
        const auto& events = scene.world.GetContactEvents();
        for (size_t k = 0; k < events.size(); ++k) {
            const ContactEvent& e = events[k];
            PairKey key{e.userValueA, e.userValueB, e.kind};
            if (k > 0) {
                const ContactEvent& p = events[k - 1];
                // Strictly rising pairs rule out both a wrong order and a pair reported twice in
                // one step, for example as an exit and an enter.
                ASSERT_LT(std::make_pair(p.userValueA, p.userValueB),
                          std::make_pair(e.userValueA, e.userValueB));
            }
            bool wasThere = previous.count(key) > 0;
            switch (e.phase) {
                case ContactPhase::Enter:
                    EXPECT_FALSE(wasThere);
                    current.insert(key);
                    break;
                case ContactPhase::Stay:
                    EXPECT_TRUE(wasThere);
                    current.insert(key);
                    break;
                case ContactPhase::Exit:
                    EXPECT_TRUE(wasThere);
                    exited.insert(key);
                    break;
            }
        }
        // Relies on the shapes leaving stayKinds at its default; a lasting pair with no side
        // wanting stays would be missing from current.
        EXPECT_EQ(current, expected);
        // What touched after the last step and no longer does, including pairs that lost a shape
        // to removal or disabling. With 1-2 and 1-5 before and 1-2 and 3-4 now, only 1-5 exits.
        std::set<PairKey> expectedExits;
        std::set_difference(previous.begin(), previous.end(), expected.begin(), expected.end(),
                            std::inserter(expectedExits, expectedExits.begin()));
        EXPECT_EQ(exited, expectedExits);
        EXPECT_GT(expected.size(), 100u);
        // Carries over the brute-force set rather than the reported one, so the next round is
        // judged independently of the world.
        previous = expected;
        scene.Mutate();
    }
}

std::set<PairKey> TouchingPairs(const PhysicsWorld& world) {
    std::vector<ContactEvent> touching;
    world.GetTouching(touching);
    std::set<PairKey> pairs;
    for (const ContactEvent& e : touching)
        pairs.insert({e.userValueA, e.userValueB, e.kind});
    return pairs;
}

// A new scene's first step walks tree against tree; the same scene built beside one shape
// that stayed put is looked up shape by shape. Both must find the same pairs, and those a
// brute-force look finds between layers the matrix lets meet.
TEST(BroadPhase, FirstStepPairPassFindsWhatPerShapeQueriesFind) {
    for (uint32_t seed : {5u, 6u, 7u}) {
        SCOPED_TRACE(seed);
        RandomScene whole(seed);
        RandomScene beside(seed);
        for (RandomScene* scene : {&whole, &beside}) {
            scene->world.SetLayersCollide(1, 2, false);
            scene->world.SetLayersCollide(3, 3, false);
        }
        ShapeDef still;
        still.shape = BoxShape({}, glm::vec3(1.0f));
        still.transform = Trs({1000, 0, 0});
        // Bypasses Add, so it takes no age and both scenes number their random shapes alike. At x
        // = 1000 it is far out of reach of the others.
        beside.world.AddShape(still);
        // This step must come before the random shapes are added, so that the next one is not this
        // world's first.
        beside.world.Step();
        for (int i = 0; i < 1500; ++i) {
            whole.AddRandom();
            beside.AddRandom();
        }
        whole.world.Step();
        EXPECT_EQ(whole.world.GetStepQueryCount(), 0);  // no single queries: the pass
        beside.world.Step();
        EXPECT_GT(beside.world.GetStepQueryCount(), 0);

        std::set<PairKey> expected;
        for (const PairKey& key : BruteForcePairs(whole)) {
            // Ages start at 1 and nothing has been removed, so age n sits at position n - 1: the
            // key 3-8 reads records 2 and 7. A call to Mutate would break this.
            int a = whole.records[std::get<0>(key) - 1].def.layer;
            int b = whole.records[std::get<1>(key) - 1].def.layer;
            if (whole.world.LayersCollide(a, b)) expected.insert(key);
        }
        EXPECT_GT(expected.size(), 100u);
        EXPECT_EQ(TouchingPairs(whole.world), expected);
        EXPECT_EQ(TouchingPairs(beside.world), expected);
    }
}

// Rows of parallel rays close together, as a checker casts them, and scattered rays, more
// than one packet's worth: each batch answer is the single ray's, to the bit.
TEST(BroadPhase, BatchRaysHitWhatSingleRaysHit) {
    RandomScene scene(404);
    for (int i = 0; i < 2000; ++i)
        scene.AddRandom();
    std::vector<std::optional<RaycastHit>> hits;
    int hitCount = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        std::vector<Ray> rays;
        for (int row = 0; row < 30; ++row) {
            Ray first = scene.RandomRay();
            // Up to 0.2 per axis between neighbours, so the five rays of a row mostly pass through
            // the same part of the tree.
            glm::vec3 step(scene.Uniform(-0.2f, 0.2f), scene.Uniform(-0.2f, 0.2f), 0);
            for (int k = 0; k < 5; ++k)
                rays.push_back({first.origin + static_cast<float>(k) * step, first.direction});
        }
        for (int i = 0; i < 20; ++i)
            rays.push_back(scene.RandomRay());
        rays.push_back({{0, 0, 0}, {0, 0, 0}});  // no direction: hits nothing
        float maxDistance = round % 2 == 0 ? kInfinity : scene.Uniform(5, 30);
        static constexpr uint32_t kMasks[] = {kAllLayers, 1u << 1, (1u << 0) | (1u << 3)};
        // Over the six rounds each mask is used with triggers both hit and ignored, and with both
        // an unlimited and a finite reach.
        uint32_t mask = kMasks[round % 3];
        QueryTriggers triggers = round < 3 ? QueryTriggers::Collide : QueryTriggers::Ignore;

        // Every slot starts out holding a hit, so a miss that the batch failed to clear would show
        // up below.
        hits.assign(rays.size() + 1, RaycastHit{});  // one to spare, left as it is
        // Runs before the single rays, so after a Mutate it is the batch that meets the changed
        // shapes first.
        scene.world.RaycastBatch(rays, hits, maxDistance, mask, triggers);
        EXPECT_TRUE(hits.back().has_value());
        for (size_t i = 0; i < rays.size(); ++i) {
            auto single = scene.world.Raycast(rays[i], maxDistance, mask, triggers);
            ASSERT_EQ(hits[i].has_value(), single.has_value()) << "ray " << i;
            if (!single) continue;
            ++hitCount;
            EXPECT_EQ(hits[i]->shape, single->shape) << "ray " << i;
            EXPECT_EQ(hits[i]->userValue, single->userValue);
            EXPECT_EQ(hits[i]->distance, single->distance) << "ray " << i;
            EXPECT_EQ(hits[i]->point, single->point);
            EXPECT_EQ(hits[i]->normal, single->normal);
        }
        scene.Mutate();
    }
    EXPECT_GT(hitCount, 200);  // the scene is dense enough to test something
}

// A board as levels stack them: the same rows of planks repeated layer over layer, two
// screws through each. Whole layers share their centres across, and the planks of a row share
// theirs along, so the trees are built over ties on every axis. The first step, and rows of
// three rays along a plank and up through a screw, must find what brute force finds.
TEST(BroadPhase, StackedIdenticalLayersPairAndHitAsBruteForce) {
    constexpr int kPlankLayer = 8, kScrewLayer = 9;
    // The seed plays no part, as nothing here is drawn at random; the scene is used for its
    // records.
    RandomScene scene(1);
    scene.world.SetLayersCollide(kScrewLayer, kScrewLayer, false);
    uint32_t body = 1;
    for (int layer = 0; layer < 12; ++layer) {
        float z = -(0.27f + 0.4f * static_cast<float>(layer));
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 3; ++column) {
                glm::vec3 centre(-2.6f + 2.6f * static_cast<float>(column),
                                 -3.0f + 1.2f * static_cast<float>(row), z);
                ShapeDef plank;
                plank.shape = BoxShape({0, 0, 0.125f}, {2, 0.9f, 0.25f});
                plank.transform = Trs(centre);
                plank.layer = kPlankLayer;
                scene.Add(plank);
                for (float end : {-0.5f, 0.5f}) {
                    ShapeDef screw;
                    screw.shape = BoxShape({0, -0.61f, 0}, {0.2f, 1.2f, 0.2f});
                    // The quarter turn lays the screw's 1.2 length along z. Layers are 0.4 apart,
                    // so one screw passes through planks of several layers.
                    screw.transform = Trs(centre + glm::vec3(end, 0, 0), {-90, 0, 0});
                    screw.layer = kScrewLayer;
                    screw.isTrigger = true;
                    screw.hasRigidBody = true;
                    screw.bodyId = body++;
                    scene.Add(screw);
                }
            }
        }
    }
    scene.world.Step();
    EXPECT_EQ(scene.world.GetStepQueryCount(), 0);  // the pass
    EXPECT_TRUE(scene.world.GetTree(kPlankLayer).Validate());
    EXPECT_TRUE(scene.world.GetTree(kScrewLayer).Validate());
    std::set<PairKey> expected;
    for (const PairKey& key : BruteForcePairs(scene)) {
        int a = scene.records[std::get<0>(key) - 1].def.layer;
        int b = scene.records[std::get<1>(key) - 1].def.layer;
        if (scene.world.LayersCollide(a, b)) expected.insert(key);
    }
    EXPECT_GT(expected.size(), 400u);
    EXPECT_EQ(TouchingPairs(scene.world), expected);

    const uint32_t planks = 1u << kPlankLayer;
    std::vector<Ray> rays;
    for (const Record& r : scene.records) {
        glm::vec3 at(r.def.transform[3]);
        glm::vec3 along = r.def.layer == kPlankLayer ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        // Offsets of 0.225 stay within the plank, which reaches 0.45 to either side. The rays
        // along z spread by 0.15 around the screw's axis; the mask lets them hit planks only.
        glm::vec3 across =
            r.def.layer == kPlankLayer ? glm::vec3(0, 0.225f, 0) : glm::vec3(0.15f, 0, 0);
        for (int k = -1; k <= 1; ++k)
            rays.push_back({at + static_cast<float>(k) * across + glm::vec3(0, 0, 0.125f), along});
    }
    std::vector<std::optional<RaycastHit>> hits(rays.size());
    scene.world.RaycastBatch(rays, hits, 12.0f, planks);
    int hitCount = 0;
    for (size_t i = 0; i < rays.size(); ++i) {
        std::vector<RaycastHit> all =
            BruteForceHits(scene, rays[i], 12.0f, planks, QueryTriggers::Collide);
        ASSERT_EQ(hits[i].has_value(), !all.empty()) << "ray " << i;
        if (all.empty()) continue;
        ++hitCount;
        // Identical planks often lie at equal distances, so this also checks that the batch
        // settles ties by the smaller index.
        EXPECT_EQ(hits[i]->shape, all.front().shape) << "ray " << i;
        EXPECT_EQ(hits[i]->distance, all.front().distance) << "ray " << i;
    }
    EXPECT_GT(hitCount, 500);
}

}  // namespace
}  // namespace engine::physics
