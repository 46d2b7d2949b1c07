/*
 * Builds small scenes of colliders in a real runtime and checks what ray queries return and which
 * contact callbacks arrive. Queries are asked directly and must see moves and enable changes
 * without a step, while contacts are found by stepping whole frames. Small behaviours on the
 * objects write what they hear into a journal or a map owned by the fixture, and the tests compare
 * those records exactly. A collider joins the world as soon as it is added, so the helpers call
 * Refresh after changing its fields.
 */
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/collision/CollisionTypes.h"
#include "engine/collision/LayerCollisionMatrix.h"
#include "engine/collision/Physics.h"
#include "engine/collision/PhysicsSystem.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using engine::BoxCollider;
using engine::GameObject;
using ::testing::ElementsAre;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Writes each contact call with the other object's name.
class ContactLog : public engine::Behaviour {
public:
    // The journal is borrowed, not owned, and must outlive this component.
    explicit ContactLog(std::vector<std::string>* journal) : journal_(journal) {}
    void OnTriggerEnter(engine::Collider& o) override { Note("enter", o.name()); }
    // Stays are counted instead of written, because their number depends on how many fixed steps
    // ran and would upset the exact journal comparisons.
    void OnTriggerStay(engine::Collider& o) override {
        ++stays;
        (void)o;
    }
    void OnTriggerExit(engine::Collider& o) override { Note("exit", o.name()); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Note("hit", c.gameObject->name());
    }
    void OnCollisionExit(const engine::Collision& c) override {
        Note("unhit", c.gameObject->name());
    }
    int stays = 0;

private:
    // The receiver comes first, then the event, then the other object. One contact between two
    // logging objects therefore gives two entries, such as "a enter b" and "b enter a".
    void Note(const char* what, const std::string& other) {
        journal_->push_back(name() + " " + what + " " + other);
    }
    std::vector<std::string>* journal_;
};

// GoogleTest makes a new fixture for each test, so the journal, the counts and the runtime start
// fresh every time.
class CollisionTest : public ::testing::Test {
protected:
    // Makes a unit box that logs its own contacts. Two of them overlap on an axis while their
    // centres are less than 1 apart, which is what the positions in the tests rely on.
    GameObject* Box(const char* name, glm::vec3 at, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* collider = go->AddComponent<BoxCollider>();
        collider->isTrigger = trigger;
        collider->Refresh();  // already in the world since AddComponent enabled it
        go->AddComponent<ContactLog>(&journal);
        return go;
    }
    // Counts frames, not fixed steps. Tests that wait for a contact to start or end by itself run
    // at least two frames, so that a fixed step falls among them.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(kDt);
    }
    // Members are destroyed in reverse order, so the journal, declared before the runtime, is
    // still there if a component writes to it during teardown.
    std::vector<std::string> journal;
    std::map<std::string, std::pair<int, int>> counts;  // for PairCounter; outlives the runtime
    engine::Runtime runtime;
};

TEST_F(CollisionTest, RayFollowsTheObjectTransformAndSkipsDisabledColliders) {
    GameObject* box = Box("box", {0, 0, 5});
    // Scaled by 4, the box reaches from -2 to 2 in x, so a ray at x = 1.5 hits it. Unscaled it
    // would end at 0.5 and the ray would miss. Its near face is at z = 5 - 0.5, hence the distance
    // of 4.5.
    box->transform()->SetLocalScale({4, 1, 1});
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({{1.5f, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider->gameObject(), box);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    box->transform()->SetPosition({0, 3, 5});  // moved this frame: the ray sees it at once
    EXPECT_FALSE(engine::Physics::Raycast({{1.5f, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_TRUE(engine::Physics::Raycast({{1.5f, 3, 0}, {0, 0, 1}}, hit));

    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(engine::Physics::Raycast({{1.5f, 3, 0}, {0, 0, 1}}, hit));
}

// A query that names a runtime casts against its colliders, whichever runtime is current: a
// component's rays must not land in a runtime made after its own.
TEST_F(CollisionTest, QueriesThatNameARuntimeCastInItWhileAnotherIsCurrent) {
    GameObject* box = Box("box", {0, 0, 5});
    const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
    engine::Runtime later;  // current from here on, with no colliders
    engine::RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast(ray, hit));
    ASSERT_TRUE(engine::Physics::Raycast(runtime, ray, hit));
    EXPECT_EQ(hit.collider->gameObject(), box);

    std::vector<engine::RaycastHit> all = engine::Physics::RaycastAll(runtime, ray);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider->gameObject(), box);
    EXPECT_TRUE(engine::Physics::RaycastAll(ray).empty());

    // The second ray runs at y = 9, far above the box, so its slot must stay empty while the first
    // is filled. Results line up with rays by index.
    const engine::Ray rays[] = {ray, {{0, 9, 0}, {0, 0, 1}}};
    std::optional<engine::RaycastHit> hits[2];
    engine::Physics::RaycastBatch(runtime, rays, hits);
    ASSERT_TRUE(hits[0]);
    EXPECT_EQ(hits[0]->collider->gameObject(), box);
    EXPECT_FALSE(hits[1]);
}

// What the transform sweep walks is made again whenever a collider comes or goes: one destroyed
// leaves nothing behind for the next sweep, and one enabled again is where its object now is.
TEST_F(CollisionTest, RaysSeeWhereCollidersAreAfterOthersComeAndGo) {
    GameObject* stays = Box("stays", {0, 0, 5});
    GameObject* goes = Box("goes", {3, 0, 5});
    GameObject* sleeps = Box("sleeps", {6, 0, 5});
    Run(1);
    engine::RaycastHit hit;
    // Casts along z at the given x and returns the object hit, or null. No frame is stepped here,
    // so it shows the world as the last change left it.
    auto hitAt = [&hit](float x) -> GameObject* {
        return engine::Physics::Raycast({{x, 0, 0}, {0, 0, 1}}, hit) ? hit.collider->gameObject()
                                                                     : nullptr;
    };
    ASSERT_EQ(hitAt(3), goes);
    engine::DestroyImmediate(goes);  // its memory goes at once
    sleeps->GetComponent<BoxCollider>()->SetEnabled(false);
    sleeps->transform()->SetPosition({9, 0, 5});  // moved while out of the world
    // Takes the place of the destroyed box, so the ray at x = 3 must now find this one, and the
    // ray at its old place, x = 0, must find nothing.
    stays->transform()->SetPosition({3, 0, 5});
    EXPECT_EQ(hitAt(3), stays);
    EXPECT_EQ(hitAt(0), nullptr);
    sleeps->GetComponent<BoxCollider>()->SetEnabled(true);
    // The collider must come back at x = 9, where its object was moved while it was disabled, and
    // not at x = 6, where it was last in the world.
    EXPECT_EQ(hitAt(6), nullptr);
    EXPECT_EQ(hitAt(9), sleeps);
    // Stepping after the move checks that the position still holds once whole frames have run, not
    // just for an immediate query.
    stays->transform()->SetPosition({0, 0, 5});
    Run(2);
    EXPECT_EQ(hitAt(0), stays);
}

TEST_F(CollisionTest, HitReportsTheRigidBodyOfAChildCollider) {
    GameObject* body = GameObject::Create("body");
    body->AddComponent<engine::Rigidbody>();
    GameObject* part = GameObject::Create("part", body->transform());
    part->AddComponent<BoxCollider>();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({{0, 0, -5}, {0, 0, 1}}, hit));
    // A hit names two things: gameObject() is the object that carries the collider, while
    // transform() is that of the rigid body above it.
    EXPECT_EQ(hit.gameObject(), part);
    EXPECT_EQ(hit.transform(), body->transform());
}

// A batch answers each ray as Raycast does: moved colliders seen at once, misses empty, the
// rigid body of a child collider reported.
TEST_F(CollisionTest, BatchRaysAnswerAsSingleRays) {
    GameObject* box = Box("box", {0, 0, 5});
    GameObject* body = GameObject::Create("body");
    body->AddComponent<engine::Rigidbody>();
    GameObject* part = GameObject::Create("part", body->transform());
    part->AddComponent<BoxCollider>();
    box->transform()->SetPosition({3, 0, 5});  // moved this frame
    // In order: the box at its new place, the child collider of the body, a miss at x = 9, and a
    // ray with zero origin and zero direction. For the last one only agreement with Raycast is
    // asked, not a particular answer.
    const engine::Ray rays[] = {
        {{3, 0, 0}, {0, 0, 1}}, {{0, 0, -5}, {0, 0, 1}}, {{9, 0, 0}, {0, 0, 1}}, {{}, {}}};
    std::optional<engine::RaycastHit> hits[std::size(rays)];
    engine::Physics::RaycastBatch(rays, hits);
    for (size_t i = 0; i < std::size(rays); ++i) {
        SCOPED_TRACE(i);
        engine::RaycastHit single;
        // An assertion, because the lines below compare fields of both results and need the two to
        // agree on whether there was a hit.
        ASSERT_EQ(hits[i].has_value(), engine::Physics::Raycast(rays[i], single));
        if (!hits[i]) continue;
        EXPECT_EQ(hits[i]->collider, single.collider);
        EXPECT_EQ(hits[i]->transform(), single.transform());
        // Compared exactly, without a tolerance: both ways of asking must give the very same
        // number.
        EXPECT_EQ(hits[i]->distance, single.distance);
    }
    // The loop would also pass if both kinds of query missed everything, so the expected hits are
    // checked by themselves.
    ASSERT_TRUE(hits[0] && hits[1]);
    EXPECT_EQ(hits[0]->gameObject(), box);
    EXPECT_EQ(hits[1]->gameObject(), part);
    EXPECT_EQ(hits[1]->transform(), body->transform());
}

// The matrix component keeps two screws' contacts from ever starting, while a screw still
// meets a plank.
TEST_F(CollisionTest, ALayerCollisionMatrixKeepsItsLayersApart) {
    GameObject* settings = GameObject::Create("settings");
    auto* matrix = settings->AddComponent<engine::LayerCollisionMatrix>();
    matrix->ignoredPairs = {{9, 9}};
    matrix->Awake();  // as content loading calls it, with the fields set
    auto& world = engine::PhysicsSystem::Current().world();
    EXPECT_FALSE(world.LayersCollide(9, 9));
    EXPECT_TRUE(world.LayersCollide(9, 8));
    struct Piece {
        const char* name;
        glm::vec3 at;
        int layer;
        bool trigger;
    };
    // a and b overlap, being 0.5 apart, but both are on layer 9. a and c overlap at 0.6 apart on
    // layers 9 and 8. b and c are 1.1 apart and do not touch, so a with c is the only pair that
    // may report.
    for (const Piece& piece : {Piece{"a", {0, 0, 0}, 9, true}, Piece{"b", {0.5f, 0, 0}, 9, false},
                               Piece{"c", {-0.6f, 0, 0}, 8, false}}) {
        GameObject* go = GameObject::Create(piece.name);
        go->SetLayer(piece.layer);
        go->transform()->SetPosition(piece.at);
        go->AddComponent<BoxCollider>()->isTrigger = piece.trigger;
        go->GetComponent<BoxCollider>()->Refresh();
        go->AddComponent<ContactLog>(&journal);
    }
    Run(2);
    EXPECT_THAT(journal, ElementsAre("a enter c", "c enter a"));
}

TEST_F(CollisionTest, TriggerContactsStartContinueAndEndAcrossFixedSteps) {
    GameObject* a = Box("a", {0, 0, 0}, true);
    GameObject* b = Box("b", {0.5f, 0, 0});
    Run(3);
    // Three frames give one enter for each side: a contact that goes on does not enter again.
    EXPECT_THAT(journal, ElementsAre("a enter b", "b enter a"));
    int stays = a->GetComponent<ContactLog>()->stays;
    EXPECT_GT(stays, 0);
    // With centres 5 apart the unit boxes are well clear, so the contact ends and each side hears
    // one exit.
    b->transform()->SetPosition({5, 0, 0});
    Run(3);
    EXPECT_THAT(journal, ElementsAre("a enter b", "b enter a", "a exit b", "b exit a"));
}

TEST_F(CollisionTest, DisablingOrDestroyingAColliderEndsItsContactsAtOnce) {
    GameObject* a = Box("a", {0, 0, 0}, true);
    GameObject* b = Box("b", {0.5f, 0, 0});
    // b and c are both solid and have no rigid body, so they report nothing to each other. Only
    // the trigger a has contacts here, one with each.
    GameObject* c = Box("c", {-0.5f, 0, 0});
    Run(3);
    journal.clear();
    b->GetComponent<BoxCollider>()->SetEnabled(false);
    // No frame has run since SetEnabled, so both exits must have been delivered inside that call.
    EXPECT_THAT(journal, ElementsAre("a exit b", "b exit a"));
    journal.clear();
    engine::Destroy(c);
    // Destroy is deferred, so unlike disabling it needs the frame to finish before the exits are
    // heard.
    Run(1);
    EXPECT_THAT(journal, ElementsAre("a exit c", "c exit a"));
    journal.clear();
    // More steps must not report again the contacts that have already ended.
    Run(3);
    EXPECT_TRUE(journal.empty());
    (void)a;
}

TEST_F(CollisionTest, SolidContactsNeedARigidBody) {
    // The boxes overlap, but neither is a trigger and neither has a body, so the first three
    // frames must stay silent.
    Box("a", {0, 0, 0});
    GameObject* b = Box("b", {0.5f, 0, 0});
    Run(3);
    EXPECT_TRUE(journal.empty());
    b->AddComponent<engine::Rigidbody>();
    b->GetComponent<BoxCollider>()->Refresh();
    Run(3);
    // One body is enough for the pair, and a hears the contact too although the body belongs to b.
    EXPECT_THAT(journal, ElementsAre("a hit b", "b hit a"));
}

// Overrides only the stay call of triggers, and counts it.
class StayCounter : public engine::Behaviour {
public:
    void OnTriggerStay(engine::Collider&) override { ++stays; }
    int stays = 0;
};
ENGINE_COMPONENT(StayCounter, "StayCounter") {}

// Overrides every contact call through a base, and writes them.
class Relay : public engine::Behaviour {
public:
    explicit Relay(std::vector<std::string>* journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    void OnTriggerEnter(engine::Collider& o) override { Note("enter", o.name()); }
    void OnTriggerExit(engine::Collider& o) override { Note("exit", o.name()); }

private:
    void Note(const char* what, const std::string& other) {
        journal_->push_back(label_ + " " + what + " " + other);
    }
    std::vector<std::string>* journal_;
    std::string label_;
};
// Overrides nothing itself. It checks that calls overridden in a base class still count as
// overridden.
class DerivedRelay : public Relay {
    using Relay::Relay;
};

TEST_F(CollisionTest, ContactsReachOnlyOverridersInComponentOrderThenTheBodysObject) {
    GameObject* body = GameObject::Create("body");
    body->AddComponent<engine::Rigidbody>();
    body->AddComponent<Relay>(&journal, "body");
    GameObject* part = GameObject::Create("part", body->transform());
    // The receivers stand on both sides of the collider in component order, "first" before it and
    // "second" after it, so the journal shows that their order decides and that the collider's
    // place does not matter.
    part->AddComponent<Relay>(&journal, "first");
    auto* counter = part->AddComponent<StayCounter>();
    part->AddComponent<BoxCollider>()->isTrigger = true;
    part->AddComponent<DerivedRelay>(&journal, "second");
    part->GetComponent<BoxCollider>()->Refresh();
    GameObject* other = GameObject::Create("other");
    other->AddComponent<BoxCollider>();

    Run(3);
    // The collider's own object hears first, in component order, then the object of the rigid body
    // above it. StayCounter sits between the two and adds no entry, as it overrides neither enter
    // nor exit.
    EXPECT_THAT(journal,
                ElementsAre("first enter other", "second enter other", "body enter other"));
    EXPECT_GT(counter->stays, 0);
    journal.clear();
    other->transform()->SetPosition({5, 0, 0});
    Run(2);
    EXPECT_THAT(journal, ElementsAre("first exit other", "second exit other", "body exit other"));
}

TEST_F(CollisionTest, AReceiverAddedOrRemovedDuringAContactIsHeardOrNot) {
    GameObject* a = Box("a", {0, 0, 0}, true);
    Box("b", {0.5f, 0, 0});
    Run(2);
    // Added while the contact is already running, so it gets stays without an enter of its own.
    auto* counter = a->AddComponent<StayCounter>();
    Run(2);
    int stays = counter->stays;
    EXPECT_GT(stays, 0);
    engine::DestroyImmediate(counter);
    Run(2);  // nothing reaches the destroyed one
    journal.clear();
    // The contact itself goes on, so b, which still logs, must not hear an exit just because a
    // lost its receiver.
    engine::DestroyImmediate(a->GetComponent<ContactLog>());
    Run(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(CollisionTest, AttachedRigidbodyFollowsTheHierarchy) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* part = GameObject::Create("part");
    auto* collider = part->AddComponent<BoxCollider>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);

    auto* first = holder->AddComponent<engine::Rigidbody>();
    // Reparenting alone must change the answer: no Refresh and no step comes between this and the
    // check.
    part->transform()->SetParent(holder->transform());
    EXPECT_EQ(collider->attachedRigidbody(), first);

    auto* own = part->AddComponent<engine::Rigidbody>();
    // A body on the collider's own object wins over one on its parent. Once it is removed, the
    // parent's is found again.
    EXPECT_EQ(collider->attachedRigidbody(), own);
    engine::DestroyImmediate(own);
    EXPECT_EQ(collider->attachedRigidbody(), first);

    engine::Destroy(first);  // deferred: still the body until the end of the frame
    EXPECT_EQ(collider->attachedRigidbody(), first);
    Run(1);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);

    auto* again = holder->AddComponent<engine::Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), again);
    part->transform()->SetParent(nullptr);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
}

TEST_F(CollisionTest, RestingPairsKeepTheirStaysWithoutBroadPhaseQueries) {
    GameObject* a = Box("a", {0, 0, 0}, true);
    GameObject* b = Box("b", {0.5f, 0, 0});
    auto* counter = a->AddComponent<StayCounter>();
    // Lets the contact start and settle first, since finding a new pair may need the queries that
    // the loop below forbids.
    Run(2);
    auto& world = engine::PhysicsSystem::Current().world();
    int before = counter->stays;
    for (int i = 0; i < 10; ++i) {
        Run(1);
        // Neither box moves, so a step must keep the pair alive from what it already knows,
        // without searching for neighbours.
        EXPECT_EQ(world.GetStepQueryCount(), 0);
    }
    EXPECT_GE(counter->stays - before, 8);  // one a fixed step: 10 frames at 60 Hz

    // At 0.6 apart the boxes still overlap, so the move must not end the contact and start it
    // anew.
    b->transform()->SetPosition({0.6f, 0, 0});  // still touching
    Run(2);
    EXPECT_TRUE(journal == std::vector<std::string>({"a enter b", "b enter a"}));
    b->transform()->SetPosition({3, 0, 0});
    Run(2);
    EXPECT_THAT(journal, ElementsAre("a enter b", "b enter a", "a exit b", "b exit a"));
    // Only the trigger moves this time. It ends 0.5 above the resting box in y, and the pair must
    // be found although the box itself stayed put.
    a->transform()->SetPosition({3, 0.5f, 0});  // the trigger comes to the resting box
    Run(2);
    EXPECT_THAT(journal, ElementsAre("a enter b", "b enter a", "a exit b", "b exit a", "a enter b",
                                     "b enter a"));
}

TEST_F(CollisionTest, CopiesAndContentBuiltComponentsKnowTheirOverrides) {
    engine::RegisterCollisionContentTypes();
    GameObject* original = GameObject::Create("original");
    original->AddComponent<BoxCollider>()->isTrigger = true;
    original->AddComponent<StayCounter>();
    GameObject* copy = engine::content::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    auto* counter = copy->GetComponent<StayCounter>();
    ASSERT_NE(counter, nullptr);
    // Equality, not a bit test: the copy must know about the stay override and claim no other.
    EXPECT_EQ(counter->overriddenCalls(), engine::kCallTriggerStay);
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->overriddenCalls(), 0u);
    // The original stands where its copy does and could overlap it. With it gone, the stays
    // counted below can only come from the box added next.
    engine::DestroyImmediate(original);
    Box("resting", {0.2f, 0, 0});
    Run(3);
    EXPECT_GT(counter->stays, 0);
}

// Counts, per ordered pair of object names, the trigger enters and exits it hears.
class PairCounter : public engine::Behaviour {
public:
    explicit PairCounter(std::map<std::string, std::pair<int, int>>* counts) : counts_(counts) {}
    // The map makes a zero pair when a key is first used. First counts enters, second counts
    // exits.
    void OnTriggerEnter(engine::Collider& o) override { ++(*counts_)[Key(o)].first; }
    void OnTriggerExit(engine::Collider& o) override { ++(*counts_)[Key(o)].second; }

private:
    // The receiver's name comes first, so "a-b" and "b-a" are separate entries and each side of a
    // contact is counted by itself.
    std::string Key(engine::Collider& o) { return name() + "-" + o.name(); }
    std::map<std::string, std::pair<int, int>>* counts_;
};

// Like the fixture's Box but with no receiver on it, for tests where who is listening matters.
GameObject* QuietBox(const char* name, glm::vec3 at, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* collider = go->AddComponent<BoxCollider>();
    collider->isTrigger = trigger;
    collider->Refresh();
    return go;
}

TEST_F(CollisionTest, StaysAreMadeOnlyForPairsSomeoneListensTo) {
    GameObject* a = QuietBox("a", {0, 0, 0}, true);
    QuietBox("b", {0.5f, 0, 0}, false);
    QuietBox("c", {-0.5f, 0, 0}, false);
    auto& world = engine::PhysicsSystem::Current().world();
    Run(3);
    EXPECT_TRUE(world.GetContactEvents().empty());  // resting, and nobody hears a stay
    std::vector<engine::physics::ContactEvent> touching;
    // The two pairs, a with b and a with c, are still known as touching although no event is made
    // for them.
    EXPECT_EQ(world.GetTouching(touching), 2);

    // A listener on the trigger's object hears both of its pairs from the next step on, and
    // the world reports nothing for a pair that lost its last listener.
    auto* counter = a->AddComponent<StayCounter>();
    Run(2);
    EXPECT_GT(counter->stays, 0);
    // Both pairs give one stay in each fixed step, so the count grows by two at a time and can't
    // be odd.
    EXPECT_EQ(counter->stays % 2, 0);
    EXPECT_EQ(world.GetContactEvents().size(), 2u);
    engine::DestroyImmediate(counter);
    Run(2);
    EXPECT_TRUE(world.GetContactEvents().empty());
}

TEST_F(CollisionTest, EntersAndExitsArriveWhenNobodyListensToStays) {
    GameObject* a = QuietBox("a", {0, 0, 0}, true);
    a->AddComponent<PairCounter>(&counts);
    GameObject* b = QuietBox("b", {0.5f, 0, 0}, false);
    Run(5);
    // If nothing had been heard, the lookup would create a pair of zeros and the comparison would
    // fail.
    EXPECT_EQ(counts["a-b"], std::make_pair(1, 0));
    b->transform()->SetPosition({3, 0, 0});
    Run(2);
    EXPECT_EQ(counts["a-b"], std::make_pair(1, 1));
    b->transform()->SetPosition({0.4f, 0, 0});
    Run(2);
    // Coming back into reach is a new contact, so enters go to 2 while exits remain at 1.
    EXPECT_EQ(counts["a-b"], std::make_pair(2, 1));
}

TEST_F(CollisionTest, TearingDownManyCollidersEndsEveryContactExactlyOnce) {
    // Rows of triggers over rows of solids, overlapping their neighbours both ways.
    std::vector<GameObject*> objects;
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back((i % 2 ? "s" : "t") + std::to_string(i));
    for (int i = 0; i < 40; ++i) {
        // Triggers and solids alternate 0.3 apart, so a unit box overlaps neighbours up to three
        // places away (0.9). A trigger meets solids one place away (39 pairs) and three away (37).
        // That makes 76 pairs and, with both sides counting, 152 keys, above the bound of 100
        // below.
        GameObject* go = QuietBox(names[i].c_str(), {0.3f * i, 0, 0}, i % 2 == 0);
        go->AddComponent<PairCounter>(&counts);
        objects.push_back(go);
    }
    Run(2);
    int pairs = 0;
    for (auto& [key, count] : counts) {
        EXPECT_EQ(count, std::make_pair(1, 0)) << key;
        ++pairs;
    }
    EXPECT_GT(pairs, 100);
    // All objects go in the same frame, so both ends of a contact are being destroyed. Each side
    // must still hear its exit, and hear it once, whichever end goes first.
    for (GameObject* go : objects)
        engine::Destroy(go);
    Run(3);
    for (auto& [key, count] : counts)
        EXPECT_EQ(count, std::make_pair(1, 1)) << key;
    // The map must not have grown: a new key would mean that a contact began during the teardown.
    EXPECT_EQ(static_cast<int>(counts.size()), pairs);
}

}  // namespace

// Colliders enabled together on one object share the list of who hears them; a collider on
// the next object, enabled in the same pass, has its own.
TEST_F(CollisionTest, CollidersEnabledTogetherHearOnlyTheirOwnObjectsReceivers) {
    GameObject* group = GameObject::Create("group");
    // Keeps the children's colliders out of the world until the group is switched on, so that all
    // of them are enabled in one pass.
    group->SetActive(false);
    GameObject* x = GameObject::Create("x", group->transform());
    x->AddComponent<engine::Rigidbody>()->isKinematic = true;  // its two colliders never pair
    x->AddComponent<engine::SphereCollider>()->isTrigger = true;
    x->AddComponent<BoxCollider>()->isTrigger = true;
    x->AddComponent<Relay>(&journal, "x");
    GameObject* y = GameObject::Create("y", group->transform());
    y->transform()->SetPosition({3, 0, 0});
    // y has no receiver and sits between two objects that do. If it were given a neighbour's list,
    // an extra entry would appear in the journal.
    y->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* z = GameObject::Create("z", group->transform());
    z->transform()->SetPosition({6, 0, 0});
    z->AddComponent<BoxCollider>()->isTrigger = true;
    z->AddComponent<Relay>(&journal, "z");
    GameObject* other = GameObject::Create("other");  // a bar across all three
    other->transform()->SetPosition({3, 0, 0});
    auto* bar = other->AddComponent<BoxCollider>();
    // Centred at x = 3 and 10 long, the bar reaches from -2 to 8 and so covers the colliders at 0,
    // 3 and 6.
    bar->size = {10, 1, 1};
    bar->Refresh();

    group->SetActive(true);
    Run(2);
    // x is heard twice, once for its sphere and once for its box, and not again for its rigid
    // body, which is on the same object. z has one collider and is heard once.
    EXPECT_THAT(journal, ElementsAre("x enter other", "x enter other", "z enter other"));
}
