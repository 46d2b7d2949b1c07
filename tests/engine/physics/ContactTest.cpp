/*
 * Plays small scenes through a PhysicsWorld step by step and compares the contact events, written
 * as text, with the exact list expected. The fixture owns the world and offers short ways to add
 * solids, triggers and bodies; its Step advances the world and turns that step's events into
 * lines. What a step reports depends on what touched after the one before, so the order of changes
 * and steps is part of each test. Tests that run a table of cases start each case with a new
 * world. The last test compares a long-lived world with one built afresh.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/TestTransforms.h"

namespace engine::physics {
namespace {

using test::Trs;

// Side 1 around its centre, so two unturned ones touch while their centres are at most 1 apart on
// every axis: 0.9 touches, 1.1 doesn't.
const Shape kUnitBox = BoxShape(glm::vec3(0.0f), glm::vec3(1.0f));

// Shapes are named by their user value; events are written as "Enter Trigger 1-2".
class Contacts : public ::testing::Test {
protected:
    // The defaults describe a static solid. Tests name the fields they change in braces, and C++
    // wants those names in the order of declaration, so reordering the fields breaks the callers.
    struct Options {
        bool trigger = false;
        bool body = false;
        uint32_t bodyId = 0;
        Shape shape = kUnitBox;
        // A mask of the contact kinds for which this shape wants Stay events. Enter and Exit come
        // regardless.
        uint8_t stayKinds = kAllContactKinds;
        int layer = 0;
    };

    // Events put the older shape first, whatever its name. Tests therefore add shapes in rising
    // order of name, so that lines read "1-2" and not "2-1".
    ShapeId Add(uint64_t name, glm::vec3 position, Options options) {
        ShapeDef def;
        def.shape = options.shape;
        def.transform = Trs(position);
        def.userValue = name;
        def.isTrigger = options.trigger;
        def.hasRigidBody = options.body;
        def.bodyId = options.bodyId;
        def.stayKinds = options.stayKinds;
        def.layer = options.layer;
        return world.AddShape(def);
    }
    ShapeId Solid(uint64_t name, glm::vec3 position = {}) { return Add(name, position, {}); }
    ShapeId Trigger(uint64_t name, glm::vec3 position = {}) {
        return Add(name, position, {.trigger = true});
    }
    // Shapes given the same bodyId belong to one body and never pair with each other.
    ShapeId Body(uint64_t name, uint32_t bodyId, glm::vec3 position = {}) {
        return Add(name, position, {.body = true, .bodyId = bodyId});
    }

    // Advances the world by one step, so each call uses up an Enter or Exit: calling it twice to
    // look at the same events would show different ones.
    std::vector<std::string> Step() {
        world.Step();
        std::vector<std::string> lines;
        for (const ContactEvent& e : world.GetContactEvents()) {
            // Indexed by the enum's value, as is the table below, so both must follow the order of
            // their enums.
            static const char* kPhases[] = {"Enter", "Stay", "Exit"};
            static const char* kKinds[] = {"Trigger", "Collision", "Trigger2D", "Collision2D"};
            lines.push_back(std::string(kPhases[int(e.phase)]) + " " + kKinds[int(e.kind)] + " " +
                            std::to_string(e.userValueA) + "-" + std::to_string(e.userValueB));
        }
        return lines;
    }

    using Lines = std::vector<std::string>;
    PhysicsWorld world;
};

TEST_F(Contacts, TriggerEntersStaysAndExitsAcrossSteps) {
    Trigger(1);
    ShapeId mover = Body(2, 7, {0.9f, 0, 0});
    EXPECT_EQ(Step(), Lines({"Enter Trigger 1-2"}));
    EXPECT_EQ(Step(), Lines({"Stay Trigger 1-2"}));
    // The boxes are now 0.1 apart. The exit is reported once, and the step after it is silent.
    world.SetTransform(mover, Trs({1.1f, 0, 0}));
    EXPECT_EQ(Step(), Lines({"Exit Trigger 1-2"}));
    EXPECT_EQ(Step(), Lines());
    world.SetTransform(mover, Trs({0.5f, 0, 0}));
    EXPECT_EQ(Step(), Lines({"Enter Trigger 1-2"}));
}

TEST_F(Contacts, WhichPairsReport) {
    struct Case {
        const char* name;
        Options a;
        Options b;
        std::string expected;  // empty: silent
    };
    std::vector<Case> cases = {
        {"two static solids", {}, {}, ""},
        {"solid body and static solid", {.body = true, .bodyId = 1}, {}, "Enter Collision 1-2"},
        {"two bodies",
         {.body = true, .bodyId = 1},
         {.body = true, .bodyId = 2},
         "Enter Collision 1-2"},
        {"same body", {.body = true, .bodyId = 3}, {.body = true, .bodyId = 3}, ""},
        {"same body, one a trigger",
         {.trigger = true, .body = true, .bodyId = 3},
         {.body = true, .bodyId = 3},
         ""},
        {"static trigger and static solid", {.trigger = true}, {}, "Enter Trigger 1-2"},
        {"trigger and body", {.trigger = true}, {.body = true, .bodyId = 1}, "Enter Trigger 1-2"},
        {"two triggers", {.trigger = true}, {.trigger = true}, "Enter Trigger 1-2"},
        {"2D body and 2D static",
         {.body = true, .bodyId = 1, .shape = Box2DShape({0, 0}, {1, 1})},
         {.shape = Circle2DShape({0, 0}, 0.5f)},
         "Enter Collision2D 1-2"},
        {"2D static pair",
         {.shape = Box2DShape({0, 0}, {1, 1})},
         {.shape = Box2DShape({0, 0}, {1, 1})},
         ""},
        {"2D trigger",
         {.trigger = true, .shape = Box2DShape({0, 0}, {1, 1})},
         {.shape = Box2DShape({0, 0}, {1, 1})},
         "Enter Trigger2D 1-2"},
        {"2D with 3D", {.body = true, .bodyId = 1, .shape = Box2DShape({0, 0}, {1, 1})}, {}, ""},
        {"2D trigger with 3D",
         {.trigger = true, .shape = Circle2DShape({0, 0}, 1)},
         {.body = true, .bodyId = 1},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new world, the last case's shapes would still be there and add their own
        // events.
        world = PhysicsWorld();
        Add(1, {0, 0, 0}, c.a);
        // Half a unit apart, the shapes of every case would meet if their kinds allowed it, so a
        // silent case is silent by rule and not by distance.
        Add(2, {0.5f, 0, 0}, c.b);
        Lines expected;
        // An empty string stands for no events at all, not for one empty line.
        if (!c.expected.empty()) expected.push_back(c.expected);
        EXPECT_EQ(Step(), expected);
    }
}

TEST_F(Contacts, EventsComeInPairAgeOrder) {
    ShapeId sensor = Trigger(1);
    ShapeId a = Body(2, 1, {0.5f, 0, 0});
    Body(3, 2, {-0.6f, 0, 0});
    Solid(4, {0, 0.5f, 0});
    // 2 and 3 are 1.1 apart along x, so they make no pair. The list goes by the first shape, then
    // the second.
    EXPECT_EQ(Step(), Lines({"Enter Trigger 1-2", "Enter Trigger 1-3", "Enter Trigger 1-4",
                             "Enter Collision 2-4", "Enter Collision 3-4"}));
    // 2 leaves everything; a new shape 5 arrives; the rest stays.
    world.SetTransform(a, Trs({10, 0, 0}));
    Body(5, 3, {0, -0.5f, 0});
    // Exits, stays and enters are mixed by pair age rather than grouped by phase. 4 and 5 lie
    // exactly 1 apart along y, so this also fixes that boxes whose faces just meet are touching.
    EXPECT_EQ(Step(), Lines({"Exit Trigger 1-2", "Stay Trigger 1-3", "Stay Trigger 1-4",
                             "Enter Trigger 1-5", "Exit Collision 2-4", "Stay Collision 3-4",
                             "Enter Collision 3-5", "Enter Collision 4-5"}));
    (void)sensor;
}

// A pile too big to sort pair by pair (a new board's first step): every pair once, in age
// order, and again when a few of them move.
TEST_F(Contacts, APileOfShapesBeginsEveryPairOnceInAgeOrder) {
    constexpr int kShapes = 40;  // 780 pairs
    std::vector<ShapeId> ids;
    // Centres run from 0.01 to 0.40, so every box overlaps every other, and triggers pair without
    // any body.
    for (int i = 1; i <= kShapes; ++i)
        ids.push_back(Trigger(i, {0.01f * static_cast<float>(i), 0, 0}));
    auto allPairs = [](const char* phase) {
        Lines lines;
        for (int a = 1; a <= kShapes; ++a)
            for (int b = a + 1; b <= kShapes; ++b)
                lines.push_back(std::string(phase) + " Trigger " + std::to_string(a) + "-" +
                                std::to_string(b));
        return lines;
    };
    EXPECT_EQ(Step(), allPairs("Enter"));
    // Positions count from 0 and names from 1, so these are shapes 4, 18 and 40. The farthest goes
    // to x = 0.78, still within 1 of all the others, so no pair ends.
    for (int i : {3, 17, 39})
        world.SetTransform(ids[i], Trs({0.02f * static_cast<float>(i), 0.1f, 0}));
    EXPECT_EQ(Step(), allPairs("Stay"));
}

TEST_F(Contacts, DisablingEndsContactsAndEnablingStartsThemAgain) {
    Trigger(1);
    ShapeId body = Body(2, 1);
    Step();
    world.SetEnabled(body, false);
    EXPECT_EQ(Step(), Lines({"Exit Trigger 1-2"}));
    EXPECT_EQ(Step(), Lines());
    world.SetEnabled(body, true);
    EXPECT_EQ(Step(), Lines({"Enter Trigger 1-2"}));
    // Off and on again between two steps: the contact never ended.
    world.SetEnabled(body, false);
    // Only the state at the step counts, not the changes in between.
    world.SetEnabled(body, true);
    EXPECT_EQ(Step(), Lines({"Stay Trigger 1-2"}));
}

TEST_F(Contacts, DisabledShapesDoNotStartContacts) {
    Trigger(1);
    // Filled in by hand because Options has no enabled flag.
    ShapeDef def;
    def.shape = kUnitBox;
    def.userValue = 2;
    def.hasRigidBody = true;
    def.enabled = false;
    ShapeId body = world.AddShape(def);
    EXPECT_EQ(Step(), Lines());
    world.SetEnabled(body, true);
    EXPECT_EQ(Step(), Lines({"Enter Trigger 1-2"}));
}

TEST_F(Contacts, RemovalReportsExitWithTheRemovedShapesValues) {
    ShapeId sensor = Trigger(1);
    ShapeId body = Body(2, 1);
    Step();
    ASSERT_TRUE(world.RemoveShape(body));
    // Added after the removal but before the step: must not take over the removed storage.
    ShapeId newcomer = Body(3, 2);
    // The removed shape's exit is still to be reported, and its index stays taken until then.
    // Otherwise the exit could be mistaken for one of the new shape's.
    EXPECT_NE(newcomer.index, body.index);

    world.Step();
    const auto& events = world.GetContactEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, ContactPhase::Exit);
    EXPECT_EQ(events[0].shapeA, sensor);
    EXPECT_EQ(events[0].shapeB, body);
    EXPECT_EQ(events[0].userValueB, 2u);
    // The handle in an exit event may already be dead, so a listener has to go by the user value,
    // which the event carries itself.
    EXPECT_FALSE(world.IsValid(events[0].shapeB));
    EXPECT_EQ(events[1].phase, ContactPhase::Enter);
    EXPECT_EQ(events[1].shapeB, newcomer);

    // Once the exit is out, the storage is reused, under a handle that differs from the old one.
    ShapeId reused = Body(4, 3, {20, 0, 0});
    EXPECT_EQ(reused.index, body.index);
    // Same index, yet the handles compare unequal, so an old handle can't reach the new shape.
    EXPECT_NE(reused, body);
    EXPECT_FALSE(world.IsValid(body));
    EXPECT_EQ(Step(), Lines({"Stay Trigger 1-3"}));
}

TEST_F(Contacts, RemovingBothShapesOfAPairStillReportsOneExit) {
    ShapeId sensor = Trigger(1);
    ShapeId body = Body(2, 1);
    Step();
    // With both sides gone before the step, the pair must neither be lost nor be reported once for
    // each removal.
    world.RemoveShape(sensor);
    world.RemoveShape(body);
    EXPECT_EQ(Step(), Lines({"Exit Trigger 1-2"}));
    EXPECT_EQ(Step(), Lines());
    EXPECT_EQ(world.GetShapeCount(), 0);
}

// A screw's head and shaft on layer 9 against another screw's, and against a plank on 8.
TEST_F(Contacts, LayersTheMatrixKeepsApartNeverPair) {
    struct Case {
        int layerA;
        int layerB;
        bool pairs;
    };
    const Case cases[] = {
        {9, 9, false}, {9, 8, true}, {8, 9, true}, {3, 4, false}, {4, 3, false}, {3, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.layerA) + " against " + std::to_string(c.layerB));
        world = PhysicsWorld();
        world.SetLayersCollide(9, 9, false);
        // Set as 4 against 3 and checked both ways round in the table, which shows that the matrix
        // is symmetric.
        world.SetLayersCollide(4, 3, false);
        EXPECT_EQ(world.LayersCollide(c.layerA, c.layerB), c.pairs);
        // A trigger and a solid of different bodies would pair on any layers that meet, so silence
        // can only come from the matrix.
        Add(1, {}, {.trigger = true, .body = true, .bodyId = 1, .layer = c.layerA});
        Add(2, {0.5f, 0, 0}, {.body = true, .bodyId = 2, .layer = c.layerB});
        Lines begins = c.pairs ? Lines({"Enter Trigger 1-2"}) : Lines();
        EXPECT_EQ(Step(), begins);
        std::vector<ContactEvent> touching;
        // The return value is the number of touching pairs, so a pair kept apart must not be
        // remembered silently either.
        EXPECT_EQ(world.GetTouching(touching), c.pairs ? 1 : 0);
    }
}

TEST_F(Contacts, AChangedMatrixEndsAndBeginsPairsAtTheNextStep) {
    Add(1, {}, {.trigger = true, .layer = 9});
    Add(2, {0.5f, 0, 0}, {.body = true, .bodyId = 2, .layer = 9});
    Add(3, {-0.6f, 0, 0}, {.layer = 8});
    EXPECT_EQ(Step(), Lines({"Enter Trigger 1-2", "Enter Trigger 1-3"}));
    // No shape moves here: the changed matrix alone has to end a resting pair, and below to begin
    // it again.
    world.SetLayersCollide(9, 9, false);
    EXPECT_EQ(Step(), Lines({"Exit Trigger 1-2", "Stay Trigger 1-3"}));
    EXPECT_EQ(Step(), Lines({"Stay Trigger 1-3"}));
    world.SetLayersCollide(9, 9, true);
    EXPECT_EQ(Step(), Lines({"Enter Trigger 1-2", "Stay Trigger 1-3"}));
    // Layers out of range change nothing and always meet.
    world.SetLayersCollide(-1, 40, false);
    EXPECT_TRUE(world.LayersCollide(-1, 40));
    EXPECT_EQ(Step(), Lines({"Stay Trigger 1-2", "Stay Trigger 1-3"}));
}

TEST_F(Contacts, ChildCollidersOfOneBodyTouchOthersButNotEachOther) {
    // A rigid body made of two overlapping boxes, resting on a static floor box.
    Body(1, 5, {0, 1, 0});
    // Overlaps the first box by half, but both carry body id 5, so no line for 1-2 is expected.
    Body(2, 5, {0.5f, 1, 0});
    Solid(3, {0, 0.2f, 0});
    EXPECT_EQ(Step(), Lines({"Enter Collision 1-3", "Enter Collision 2-3"}));
}

TEST_F(Contacts, RestingPairsStayWithoutBroadPhaseQueries) {
    Trigger(1);
    ShapeId box = Solid(2, {0.5f, 0, 0});
    ShapeId far = Solid(3, {5, 0, 0});
    EXPECT_EQ(Step(), Lines({"Enter Trigger 1-2"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Step(), Lines({"Stay Trigger 1-2"}));
        // Resting pairs are carried over from step to step; a shape that hasn't changed costs no
        // lookup.
        EXPECT_EQ(world.GetStepQueryCount(), 0);
    }
    world.SetTransform(box, Trs({0.7f, 0, 0}));  // moved, still touching
    EXPECT_EQ(Step(), Lines({"Stay Trigger 1-2"}));
    // One shape moved, so one lookup, although the pair itself went on.
    EXPECT_EQ(world.GetStepQueryCount(), 1);
    world.SetTransform(box, Trs({3, 0, 0}));
    EXPECT_EQ(Step(), Lines({"Exit Trigger 1-2"}));
    // A plain solid seeks no contacts, yet moving it onto a resting trigger starts one.
    world.SetTransform(far, Trs({-0.5f, 0, 0}));
    EXPECT_EQ(Step(), Lines({"Enter Trigger 1-3"}));
    EXPECT_EQ(Step(), Lines({"Stay Trigger 1-3"}));
}

// Plain solids can only pair with a trigger or a body that stayed put (one that moved finds
// them itself), so while every such shape changed only those look: a new board's first step.
TEST_F(Contacts, PlainSolidsLookOnlyWhileSomeSeekerStayedPut) {
    ShapeId trigger = Trigger(1);
    ShapeId body = Body(2, 7, {0.5f, 0, 0});
    ShapeId solid = Solid(3, {-0.5f, 0, 0});
    Solid(4, {5, 0, 0});
    EXPECT_EQ(Step(), Lines({"Enter Trigger 1-2", "Enter Trigger 1-3", "Enter Collision 2-3"}));
    // The trigger and the body look; the two plain solids are found by them and don't look
    // themselves.
    EXPECT_EQ(world.GetStepQueryCount(), 2);
    world.SetTransform(solid, Trs({-0.4f, 0, 0}));
    world.SetTransform(trigger, Trs({0.1f, 0, 0}));
    world.SetTransform(body, Trs({0.4f, 0, 0}));
    EXPECT_EQ(Step(), Lines({"Stay Trigger 1-2", "Stay Trigger 1-3", "Stay Collision 2-3"}));
    // All three touching shapes moved, but only the trigger and the body look, so moving the solid
    // adds nothing.
    EXPECT_EQ(world.GetStepQueryCount(), 2);
    world.SetTransform(solid, Trs({-0.3f, 0, 0}));
    world.SetTransform(body, Trs({5, 0, 0}));  // the trigger stayed: the solid looks too
    EXPECT_EQ(Step(), Lines({"Exit Trigger 1-2", "Stay Trigger 1-3", "Exit Collision 2-3",
                             "Enter Collision 2-4"}));
    // The solid and the body this time. The resting trigger doesn't look, so the solid has to find
    // it.
    EXPECT_EQ(world.GetStepQueryCount(), 2);
}

// Only changed shapes are looked up again; what a step reports must still be what a fresh
// look at every shape finds. Shapes of each kind move at random (seeded), some in pairs.
TEST_F(Contacts, StaysComeOnlyForPairsWhereASideWantsTheirKind) {
    // One bit per kind, so that a shape can ask for stays of several kinds at once.
    const uint8_t kTrigger = ContactKindBit(ContactKind::Trigger);
    const uint8_t kCollision = ContactKindBit(ContactKind::Collision);
    struct Case {
        const char* name;
        bool trigger;  // shape 1 a trigger (a trigger pair), else a solid (a collision pair)
        uint8_t kinds1;
        uint8_t kinds2;
        bool stays;
    };
    const Case cases[] = {
        {"nobody listens", true, 0, 0, false},
        {"the older listens", true, kTrigger, 0, true},
        {"the younger listens", true, 0, kTrigger, true},
        {"a listener for another kind", true, kCollision, kCollision, false},
        {"a collision listener on a collision pair", false, 0, kCollision, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = PhysicsWorld();
        // Shape 2 has a body, so with a plain solid here the pair is a collision, and with a
        // trigger it is a trigger pair.
        Add(1, {}, {.trigger = c.trigger, .stayKinds = c.kinds1});
        ShapeId mover = Add(2, {0.5f, 0, 0}, {.body = true, .bodyId = 7, .stayKinds = c.kinds2});
        std::string pair = std::string(c.trigger ? "Trigger" : "Collision") + " 1-2";
        // The enter comes even when neither side listens; stayKinds holds back stays alone.
        EXPECT_EQ(Step(), Lines({"Enter " + pair}));
        Lines resting = c.stays ? Lines({"Stay " + pair}) : Lines();
        EXPECT_EQ(Step(), resting);
        EXPECT_EQ(Step(), resting);
        world.SetTransform(mover, Trs({0.6f, 0, 0}));  // moved, still touching
        // The moved shape is looked up again, and the listeners must be respected on that path
        // too.
        EXPECT_EQ(Step(), resting);
        std::vector<ContactEvent> touching;
        // A pair without listeners is still known as touching, which is what lets its exit be
        // reported later.
        EXPECT_EQ(world.GetTouching(touching), 1);
        world.SetTransform(mover, Trs({3, 0, 0}));
        EXPECT_EQ(Step(), Lines({"Exit " + pair}));
        EXPECT_EQ(world.GetTouching(touching), 0);
    }
}

TEST_F(Contacts, AListenerAddedToARestingPairHearsItFromTheNextStep) {
    Add(1, {}, {.trigger = true, .stayKinds = 0});
    ShapeId b = Add(2, {0.5f, 0, 0}, {.stayKinds = 0});
    Add(3, {-0.5f, 0, 0}, {.stayKinds = 0});
    EXPECT_EQ(Step(), Lines({"Enter Trigger 1-2", "Enter Trigger 1-3"}));
    EXPECT_EQ(Step(), Lines());
    // Takes effect on a pair that began long before, without any shape moving. 1-3 stays silent,
    // since neither of its sides asked.
    world.SetStayKinds(b, ContactKindBit(ContactKind::Trigger));
    EXPECT_EQ(Step(), Lines({"Stay Trigger 1-2"}));
    EXPECT_EQ(Step(), Lines({"Stay Trigger 1-2"}));
    EXPECT_EQ(world.GetStepQueryCount(), 0);
    world.SetStayKinds(b, 0);
    EXPECT_EQ(Step(), Lines());
}

TEST_F(Contacts, ChangedShapesReportWhatAFullLookFinds) {
    struct Kind {
        bool trigger, body;
    };
    // Shape i takes kind i % 4: trigger, body, plain solid, trigger with a body. All pairings of
    // the four come up among the 24 shapes.
    const Kind kinds[] = {{true, false}, {false, true}, {false, false}, {true, true}};
    constexpr int kShapes = 24;
    uint32_t seed = 12345;
    auto next = [&seed](float range) {
        // Unsigned arithmetic wraps, so the sequence is the same on every platform. The upper 24
        // bits become a fraction below 1: next(4) cast to an int gives 0 to 3.
        seed = seed * 1664525u + 1013904223u;
        return (static_cast<float>(seed >> 8) / static_cast<float>(1u << 24)) * range;
    };
    std::vector<glm::vec3> at(kShapes);
    std::vector<ShapeId> ids(kShapes);
    // Builds shape i alike in either world from its current position, so the two differ in stay
    // wishes and history only. Each body gets an id of its own, so the same-body rule never
    // applies here.
    auto place = [&](PhysicsWorld& w, int i) {
        const Kind& k = kinds[i % 4];
        ShapeDef def;
        def.shape = kUnitBox;
        def.transform = Trs(at[i]);
        def.userValue = static_cast<uint64_t>(i + 1);
        def.isTrigger = k.trigger;
        def.hasRigidBody = k.body;
        def.bodyId = k.body ? static_cast<uint32_t>(i + 1) : 0;
        // In the world under test some shapes want no stays; the fresh one hears every pair.
        if (&w == &world && i % 3 != 0) def.stayKinds = 0;
        return w.AddShape(def);
    };
    // Names are one above the positions, hence the - 1. "Trigger 4-9" gives 3 and 8, and 3 is a
    // multiple of 3, so shape 4 still wants stays and the pair is heard.
    auto heard = [](const std::string& pair) {  // "Kind a-b": whether a or b is a multiple of 3
        size_t space = pair.find(' '), dash = pair.find('-');
        int a = std::stoi(pair.substr(space + 1, dash - space - 1)) - 1;
        int b = std::stoi(pair.substr(dash + 1)) - 1;
        return a % 3 == 0 || b % 3 == 0;
    };
    // Must spell a pair just as Step does after its phase word, because the two are compared as
    // text.
    auto name = [](const ContactEvent& e) {
        static const char* kNames[] = {"Trigger", "Collision", "Trigger2D", "Collision2D"};
        return std::string(kNames[int(e.kind)]) + " " + std::to_string(e.userValueA) + "-" +
               std::to_string(e.userValueB);
    };
    for (int i = 0; i < kShapes; ++i) {
        at[i] = {next(6), next(6), 0};
        ids[i] = place(world, i);
    }
    for (int step = 0; step < 60; ++step) {
        int moves = static_cast<int>(next(4));
        for (int m = 0; m < moves; ++m) {
            // The same shape may be picked twice in one step; its last position counts, in at[]
            // and in the world alike.
            int i = static_cast<int>(next(kShapes)) % kShapes;
            at[i] = {next(6), next(6), 0};
            world.SetTransform(ids[i], Trs(at[i]));
        }
        std::vector<std::string> entered, stayed;
        for (const std::string& line : Step()) {
            // Cuts off the phase, leaving "Trigger 1-2". Exits aren't collected: a pair that
            // failed to end would show up in the comparison with the fresh world.
            std::string pair = line.substr(line.find(' ') + 1);
            if (line.rfind("Enter", 0) == 0) entered.push_back(pair);
            if (line.rfind("Stay", 0) == 0) stayed.push_back(pair);
        }
        std::vector<ContactEvent> pairs;
        world.GetTouching(pairs);
        std::vector<std::string> touching, heardStays;
        for (const ContactEvent& e : pairs) {
            touching.push_back(name(e));
            // A pair that began in this step reports an enter, so no stay is due for it yet.
            bool isNew = std::find(entered.begin(), entered.end(), name(e)) != entered.end();
            if (!isNew && heard(name(e))) heardStays.push_back(name(e));
        }
        // Compares order as well as content, so GetTouching has to list pairs in the order of the
        // events.
        ASSERT_EQ(stayed, heardStays) << "at step " << step;

        // Has no past, so its first step reports every touching pair as an enter. Adding the
        // shapes in the same order gives them the same relative ages, so both lists can be
        // compared entry by entry.
        PhysicsWorld fresh;
        for (int i = 0; i < kShapes; ++i)
            place(fresh, i);
        fresh.Step();
        std::vector<std::string> expected;
        for (const ContactEvent& e : fresh.GetContactEvents())
            expected.push_back(name(e));
        ASSERT_EQ(touching, expected) << "at step " << step;
    }
}

}  // namespace
}  // namespace engine::physics
