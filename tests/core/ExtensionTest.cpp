// The helper extensions: vector edits, the two-axis add, destroying children, random picks
// and shuffles (their reach and their spread, seeded), list copies, property-block edits,
// nav-mesh sampling, the delayed task and the tween reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Extension.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/navmesh/NavMeshData.h"
#include "engine/navmesh/NavMeshSurface.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenSystem.h"
#include "engine/vcam/VirtualCamera.h"

using engine::GameObject;

namespace {

namespace tw = engine::tween;

constexpr float kDt = 1.0f / 60.0f;

// Each test starts from the same seed, so the random picks repeat from run to run and the share
// tolerances below give a steady result.
class ExtensionTest : public ::testing::Test {
protected:
    ExtensionTest() { engine::Random::InitState(1234); }
    // Steps whole frames. Rounding matters because a quotient such as 0.25 / kDt can land just
    // under 15 in float, and plain truncation would then lose a frame.
    void Seconds(float seconds) {
        for (int i = static_cast<int>(std::lround(seconds / kDt)); i > 0; --i)
            runtime.Step(kDt);
    }

    engine::Runtime runtime;
};

// The components of each input differ from one another, so a helper that edits the wrong one gives
// a visibly different vector.
TEST_F(ExtensionTest, ComponentEditsTouchOnlyTheirComponent) {
    const glm::vec3 v(1, 2, 3);
    const glm::vec2 w(4, 5);
    EXPECT_EQ(Extension::OverrideX(v, 9), glm::vec3(9, 2, 3));
    EXPECT_EQ(Extension::OverrideY(v, 9), glm::vec3(1, 9, 3));
    EXPECT_EQ(Extension::OverrideZ(v, 9), glm::vec3(1, 2, 9));
    EXPECT_EQ(Extension::AddX(v, 10), glm::vec3(11, 2, 3));
    EXPECT_EQ(Extension::AddY(v, 10), glm::vec3(1, 12, 3));
    EXPECT_EQ(Extension::AddZ(v, 10), glm::vec3(1, 2, 13));
    EXPECT_EQ(Extension::MuliplyX(v, 3), glm::vec3(3, 2, 3));
    EXPECT_EQ(Extension::MuliplyY(v, 3), glm::vec3(1, 6, 3));
    EXPECT_EQ(Extension::MuliplyZ(v, 3), glm::vec3(1, 2, 9));
    EXPECT_EQ(Extension::OverrideX(w, 9), glm::vec2(9, 5));
    EXPECT_EQ(Extension::OverrideY(w, 9), glm::vec2(4, 9));
    EXPECT_EQ(Extension::AddX(w, 10), glm::vec2(14, 5));
    EXPECT_EQ(Extension::AddY(w, 10), glm::vec2(4, 15));
    EXPECT_EQ(Extension::MuliplyX(w, 3), glm::vec2(12, 5));
    EXPECT_EQ(Extension::MuliplyY(w, 3), glm::vec2(4, 15));
}

TEST_F(ExtensionTest, AddPutsTheTwoVectorOnTheNamedPairOrWarnsAndGivesZero) {
    struct Case {
        Vector3Axis axes;
        glm::vec3 result;
        const char* warning;
    };
    // The addend is (10, 20), and its second number goes to the later axis of the pair: XZ gives 1
    // + 10 and 3 + 20 and leaves y at 2. Values that do not name a pair give zero, not the
    // unchanged input. The number 42 has no enumerator, so just the tail of its warning is
    // checked.
    const Case cases[] = {
        {Vector3Axis::XY, {11, 22, 3}, nullptr},
        {Vector3Axis::XZ, {11, 2, 23}, nullptr},
        {Vector3Axis::YZ, {1, 12, 23}, nullptr},
        {Vector3Axis::None, {0, 0, 0}, "None is not with Add(Vector2, Vector3Axis)"},
        {Vector3Axis::X, {0, 0, 0}, "X is not with Add(Vector2, Vector3Axis)"},
        {Vector3Axis::XYZ, {0, 0, 0}, "XYZ is not with Add(Vector2, Vector3Axis)"},
        {static_cast<Vector3Axis>(42), {0, 0, 0}, "is not with Add(Vector2, Vector3Axis)"},
    };
    for (const Case& c : cases) {
        // The capture lives for one case, so a warning from an earlier case cannot satisfy or
        // upset the checks of the next.
        engine::ScopedLogCapture log;
        EXPECT_EQ(Extension::Add({1, 2, 3}, {10, 20}, c.axes), c.result) << Vector3AxisName(c.axes);
        if (c.warning)
            EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, c.warning)) << c.warning;
        else
            EXPECT_TRUE(log->entries.empty());
    }
    engine::ScopedLogCapture log;
    EXPECT_EQ(Extension::Add({1, 2, 3}, {10, 20}), glm::vec3(0.0f)) << "XYZ is the default";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "XYZ is not with"));
}

TEST_F(ExtensionTest, DestroyChildrenFromTheLastDownToKeep) {
    struct Case {
        int keep;
        std::vector<std::string> left;
    };
    // Keep counts from the front, so 2 leaves the first two children. A negative keep acts like 0,
    // and a keep equal to or above the child count destroys nothing.
    const Case cases[] = {
        {2, {"0", "1"}},
        {0, {}},
        {-3, {}},
        {5, {"0", "1", "2", "3", "4"}},
        {9, {"0", "1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        for (int i = 0; i < 5; ++i)
            GameObject::Create(std::to_string(i), parent->transform());
        Extension::DestroyChildren(parent->transform(), c.keep);
        // The children are still attached here, so code that reads childCount straight after the
        // call sees the old number until a frame has been stepped.
        EXPECT_EQ(parent->transform()->childCount(), 5) << "destroyed at the end of the frame";
        runtime.Step(kDt);
        std::vector<std::string> left;
        for (int i = 0; i < parent->transform()->childCount(); ++i)
            left.push_back(parent->transform()->GetChild(i)->gameObject()->name());
        EXPECT_EQ(left, c.left) << "keep " << c.keep;
        // The parent is removed at once, and the next case builds its own set of five children.
        engine::DestroyImmediate(parent);
    }
}

TEST_F(ExtensionTest, RemapIsLinearAndUnclamped) {
    EXPECT_FLOAT_EQ(Extension::Remap(5, 0, 10, 0, 100), 50);
    EXPECT_FLOAT_EQ(Extension::Remap(15, 0, 10, 0, 100), 150);
    EXPECT_FLOAT_EQ(Extension::Remap(-5, 0, 10, 0, 100), -50);
    // The target range may run downwards: 2 is a fifth of the way from 0 to 10, so the result is a
    // fifth of the way from 100 to 0, which is 80.
    EXPECT_FLOAT_EQ(Extension::Remap(2, 0, 10, 100, 0), 80);
}

// How often each value came out of `draws` calls.
std::map<int, int> Histogram(int draws, const std::function<int()>& draw) {
    // A value seen for the first time starts at zero through operator[], and a value that was not
    // drawn has no key at all.
    std::map<int, int> seen;
    for (int i = 0; i < draws; ++i)
        ++seen[draw()];
    return seen;
}

TEST_F(ExtensionTest, RandomIndexSpreadsEvenlyOverWhatIsNotExcluded) {
    struct Case {
        int start, end;
        std::vector<int> exclude;
        std::vector<int> values;
    };
    // Both ends of the range can be drawn. A value excluded twice counts once, so {2, 2} leaves 1
    // and 3 at one half each, and exclusions outside the range, such as 9 and -2, do not change
    // the shares.
    const Case cases[] = {
        {1, 3, {2, 2}, {1, 3}},
        {0, 4, {1, 3, 9, -2}, {0, 2, 4}},
        {5, 5, {}, {5}},
        {-3, 0, {0}, {-3, -2, -1}},
    };
    const int draws = 6000;
    for (const Case& c : cases) {
        std::map<int, int> seen =
            Histogram(draws, [&] { return Extension::RandomIndex(c.start, c.end, c.exclude); });
        std::vector<int> values;
        for (auto [value, count] : seen) {
            values.push_back(value);
            // The tolerance of 0.03 is 180 of the 6000 draws. For a share of one half the standard
            // deviation is about 39 draws, so an even pick stays well inside it.
            const double share = static_cast<double>(count) / draws;
            EXPECT_NEAR(share, 1.0 / c.values.size(), 0.03) << "value " << value;
        }
        // The map iterates in ascending order, so this one comparison catches both a value that
        // was not drawn and one that should have been excluded.
        EXPECT_EQ(values, c.values) << c.start << ".." << c.end;
    }
}

TEST_F(ExtensionTest, RandomIndexWithNothingLeftWarnsAndAnswersBelowStart) {
    struct Case {
        int start, end;
        std::vector<int> exclude;
        int answer;
    };
    // The answer is start - 1, both when everything is excluded and when end lies below start:
    // 4..2 gives 3. At INT_MIN there is no smaller int and the answer wraps to INT_MAX, so there a
    // caller cannot recognise failure by testing for a value below start.
    const Case cases[] = {
        {1, 3, {3, 1, 2}, 0},
        {4, 2, {}, 3},
        {7, 7, {7}, 6},
        {INT_MIN, INT_MIN, {INT_MIN}, INT_MAX},
    };
    for (const Case& c : cases) {
        engine::ScopedLogCapture log;
        EXPECT_EQ(Extension::RandomIndex(c.start, c.end, c.exclude), c.answer) << c.start;
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "RandomIndex")) << c.start;
    }
}

// The range holds 2^32 values, a count that does not fit in an int, and listing the candidates
// would take 16 GiB. The pick has to work from the exclusions alone, two of which sit on the very
// ends of the range.
TEST_F(ExtensionTest, RandomIndexOverTheWholeIntRangeNeedsNoList) {
    const std::vector<int> exclude = {0, INT_MIN, INT_MAX};
    for (int i = 0; i < 200; ++i) {
        int value = Extension::RandomIndex(INT_MIN, INT_MAX, exclude);
        EXPECT_TRUE(std::find(exclude.begin(), exclude.end(), value) == exclude.end()) << value;
    }
}

TEST_F(ExtensionTest, ShuffleReachesEveryOrderAboutEquallyAndKeepsTheEntries) {
    std::map<std::vector<int>, int> orders;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        std::vector<int> list = {1, 2, 3};
        Extension::Shuffle(list);
        // The whole vector is the key, so three distinct entries can give at most 3! = 6 keys,
        // each expected in about 1000 of the 6000 draws.
        ++orders[list];
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders)
        EXPECT_NEAR(static_cast<double>(count) / draws, 1.0 / 6, 0.03);

    // Lists with no entry or a single one have nothing to swap and must come back unchanged.
    std::vector<int> empty, one = {8};
    Extension::Shuffle(empty);
    Extension::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{8});
    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i)
        many[i] = i;
    Extension::Shuffle(many);
    // Fifty ints that run from 0 to 49 once sorted, with no equal neighbours, must be exactly 0 to
    // 49, so no entry was lost or doubled.
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.front(), 0);
    EXPECT_EQ(sorted.back(), 49);
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST_F(ExtensionTest, CopyExcludingRemovesOneOccurrencePerExcludedValue) {
    const std::vector<int> list = {1, 2, 2, 3, 1};
    // Taking out 2 drops the first 2, 4 is not found and is ignored, and 1 drops the first 1,
    // which leaves {2, 3, 1}. In the next line the third 2 finds nothing more to remove.
    EXPECT_EQ(Extension::CopyExcluding(list, {2, 4, 1}), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(Extension::CopyExcluding(list, {2, 2, 2}), (std::vector<int>{1, 3, 1}));
    EXPECT_EQ(Extension::CopyExcluding(list, {}), list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 2, 3, 1})) << "the source is left as it was";
}

TEST_F(ExtensionTest, RandomElementPicksEvenlyAndRemovesTheFirstEqualValue) {
    // An empty list gives the zero value of the element type, a null pointer or 0, so for ints the
    // result alone does not tell an empty list from a picked 0.
    std::vector<GameObject*> none;
    EXPECT_EQ(Extension::RandomElement(none), nullptr);
    std::vector<int> empty;
    EXPECT_EQ(Extension::RandomElement(empty, false), 0);
    EXPECT_TRUE(empty.empty());

    std::map<int, int> seen;
    const std::vector<int> source = {10, 20, 30};
    for (int i = 0; i < 3000; ++i) {
        std::vector<int> list = source;
        // The second argument turns removal off; the call further down leaves it out and so gets
        // the default, which removes the picked entry.
        ++seen[Extension::RandomElement(list, false)];
        EXPECT_EQ(list, source) << "without removal the list stays";
    }
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [value, count] : seen)
        EXPECT_NEAR(count / 3000.0, 1.0 / 3, 0.03) << value;

    // Removal goes by value and not by position. When the last 5 is picked, the first 5 is the one
    // to go, leaving {7, 5}; removal by position would leave {5, 7}. Repeating the pick lets the
    // different positions come up.
    for (int i = 0; i < 20; ++i) {
        std::vector<int> list = {5, 7, 5};
        int picked = Extension::RandomElement(list);
        const std::vector<int> expected =
            picked == 5 ? std::vector<int>{7, 5} : std::vector<int>{5, 5};
        EXPECT_EQ(list, expected);
    }
}

// Both slots of the first renderer and the second renderer share one material, so an edit that
// wrote to the material instead of a property block would reach all of them.
TEST_F(ExtensionTest, PropertyEditsChangeOneSlotAndLeaveTheSharedMaterial) {
    auto material = std::make_shared<engine::render::Material>(
        engine::render::Material::Unlit({0.5f, 0.5f, 0.5f, 1.0f}));
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* first = a->AddComponent<engine::MeshRenderer>();
    auto* second = b->AddComponent<engine::MeshRenderer>();
    first->SetSharedMaterials({material, material});
    second->SetSharedMaterial(material);
    const engine::render::Material before = *material;

    // The last argument is the material slot. SetVector leaves it out and lands in slot 0, while
    // ChangeColorPb writes to the block of the whole renderer.
    Extension::SetColor(first, "_Color", {1, 0, 0, 1}, 1);
    Extension::SetFloat(first, "_Gloss", 0.25f, 1);
    Extension::SetVector(first, "_Offset", {1, 2, 3, 4});
    Extension::ChangeColorPb(first, "_Tint", {0, 1, 0, 1});

    // The three blocks are read separately because an edit in one must not show up in another: the
    // colour and gloss belong to slot 1, the offset to slot 0 and the tint to the whole renderer.
    engine::render::PropertyBlock slot0, slot1, whole;
    first->GetPropertyBlock(slot0, 0);
    first->GetPropertyBlock(slot1, 1);
    first->GetPropertyBlock(whole);
    EXPECT_EQ(slot1.GetVector("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(slot1.GetFloat("_Gloss"), 0.25f) << "the second edit keeps the first";
    EXPECT_FALSE(slot1.Has("_Offset"));
    EXPECT_EQ(slot0.GetVector("_Offset"), glm::vec4(1, 2, 3, 4));
    EXPECT_FALSE(slot0.Has("_Color"));
    EXPECT_EQ(whole.GetVector("_Tint"), glm::vec4(0, 1, 0, 1));
    EXPECT_FALSE(whole.Has("_Color"));
    EXPECT_FALSE(second->HasPropertyBlock());
    EXPECT_EQ(material->color, before.color);

    engine::ScopedLogCapture log;
    // A null renderer leads to a warning and an early end instead of a dereference.
    Extension::SetColor(nullptr, "_Color", {1, 1, 1, 1});
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "SetColor has no renderer"));
}

TEST_F(ExtensionTest, SetStartColorMakesItOneConstantColour) {
    GameObject* object = GameObject::Create("Sparks");
    object->SetActive(false);
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    // Starting from a blend of two colours shows that both parts are reset: the blend flag is
    // cleared and the list shrinks to one entry.
    particles->startColor = engine::ColorPick::Between({1, 0, 0, 1}, {0, 0, 1, 1});
    Extension::SetStartColor(*particles, {0.2f, 0.4f, 0.6f, 1.0f});
    EXPECT_FALSE(particles->startColor.blend);
    ASSERT_EQ(particles->startColor.colors.size(), 1u);
    EXPECT_EQ(particles->startColor.colors[0], glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

// Adds a floor to the base fixture: a flat rectangle at height 1 that spans -5 to 5 in x and -2 to
// 2 in z. The corners are x and z pairs, with the height stored apart.
class NavMeshHelperTest : public ExtensionTest {
protected:
    NavMeshHelperTest() {
        floor = std::make_shared<engine::NavMeshData>();
        floor->height = 1.0f;
        floor->polygons = {{{{-5, -2}, {-5, 2}, {5, 2}, {5, -2}}, 0}};
        GameObject* object = GameObject::Create("Floor");
        // The object stays inactive until the surface has its data, so the mesh is already in
        // place when the surface becomes active.
        object->SetActive(false);
        object->AddComponent<engine::NavMeshSurface>()->navMeshData = floor;
        object->SetActive(true);
    }
    std::shared_ptr<engine::NavMeshData> floor;
};

TEST_F(NavMeshHelperTest, RandomPointsLieOnTheMeshInsideThePadding) {
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 300; ++i) {
        // The point starts far outside the floor, so a call that reported success without writing
        // it would fail the range checks.
        glm::vec3 point(99.0f);
        // A padding of 1 takes one unit off every side, which leaves -4 to 4 in x and -1 to 1 in
        // z.
        ASSERT_TRUE(Extension::GetRandomPoint(*floor, point, 1.0f));
        EXPECT_EQ(point.y, 1.0f);
        EXPECT_GE(point.x, -4.0f);
        EXPECT_LE(point.x, 4.0f);
        EXPECT_GE(point.z, -1.0f);
        EXPECT_LE(point.z, 1.0f);
        lowest = std::min(lowest, point.x);
        highest = std::max(highest, point.x);
    }
    EXPECT_LT(lowest, -3.5f) << "the draws spread over the padded width";
    EXPECT_GT(highest, 3.5f);
}

TEST_F(NavMeshHelperTest, ARandomPointFailsWithTheErrorAndTheZeroVector) {
    auto elsewhere = std::make_shared<engine::NavMeshData>();
    // This square lies far from the floor and is not put on any surface, so points drawn from it
    // find no mesh within five tries.
    elsewhere->polygons = {{{{100, 100}, {100, 101}, {101, 101}, {101, 100}}, 0}};
    struct Case {
        const engine::NavMeshData* data;
        int tryCount;
    };
    // A try count of zero or less makes no attempt and ends as a failure, even on the floor where
    // a single try could succeed.
    for (Case c : {Case{elsewhere.get(), 5}, Case{floor.get(), 0}, Case{floor.get(), -2}}) {
        engine::ScopedLogCapture log;
        // The output starts as 7 to show that a failure overwrites it with zero; callers must go
        // by the returned bool, since zero can also be a real position.
        glm::vec3 point(7.0f);
        EXPECT_FALSE(Extension::GetRandomPoint(*c.data, point, 0.0f, c.tryCount));
        EXPECT_EQ(point, glm::vec3(0.0f));
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Random position not found!"));
    }
}

TEST_F(NavMeshHelperTest, TheClosestPointIsOnTheMeshWithinTheDistance) {
    glm::vec3 point(0.0f);
    // The query point is 3 units beyond the floor's edge at x = 5, so a reach of 3.5 finds the
    // edge and the reach of 2.5 below does not.
    ASSERT_TRUE(Extension::ClosestPointOnNavmesh({8, 1, 0}, 3.5f, point));
    EXPECT_EQ(point, glm::vec3(5, 1, 0));

    engine::ScopedLogCapture log;
    point = glm::vec3(7.0f);
    EXPECT_FALSE(Extension::ClosestPointOnNavmesh({8, 1, 0}, 2.5f, point));
    EXPECT_EQ(point, glm::vec3(0.0f));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "No position found on navmesh!"));
}

// An empty behaviour that serves as the owner whose lifetime the delayed tasks and tweens are tied
// to.
class Owner : public engine::Behaviour {};

TEST_F(ExtensionTest, SetTransposerDampingDampsEachAxisOfTheFollow) {
    GameObject* target = GameObject::Create("Target");
    auto* vcam = GameObject::Create("Vcam")->AddComponent<engine::vcam::VirtualCamera>();
    vcam->followTarget = target->transform();
    Extension::SetTransposerDamping(vcam, {0.0f, 1.0f, 2.0f});
    EXPECT_EQ(vcam->followDamping, glm::vec3(0.0f, 1.0f, 2.0f));
    // This has to come before the target moves: otherwise the snap would carry the camera straight
    // to the new place and no damping could be measured.
    vcam->UpdateState(kDt);  // the first follow snaps; the brain would call this each frame
    target->transform()->SetPosition({6, 6, 6});
    for (int frame = 0; frame < 60; ++frame) {
        runtime.Step(kDt);
        vcam->UpdateState(kDt);
    }
    // Damping is the time in which 99% of the gap closes. After one second y has 1% of 6 left,
    // giving 5.94; z is halfway through its two seconds and has the square root of 1%, a tenth,
    // left, giving 5.4.
    glm::vec3 at = vcam->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 6.0f);      // undamped
    EXPECT_NEAR(at.y, 5.94f, 0.01f);  // 99% after its one second
    EXPECT_NEAR(at.z, 5.4f, 0.01f);   // 90% after half its time
    engine::ScopedLogCapture log;
    Extension::SetTransposerDamping(nullptr, {1, 1, 1});
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "SetTransposerDamping has no virtual"));
}

TEST_F(ExtensionTest, RunCallsTheTaskOnceAfterTheDelayUnlessTheOwnerGoesFirst) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> meanwhile;
        int calls;
    };
    // The task depends on the owner's object being alive and active, not on the component's
    // enabled flag, so disabling just the component still lets it run.
    const Case cases[] = {
        {"left alone", [](GameObject*) {}, 1},
        {"deactivated", [](GameObject* o) { o->SetActive(false); }, 0},
        {"destroyed", [](GameObject* o) { engine::Destroy(o); }, 0},
        {"only disabled", [](GameObject* o) { o->GetComponent<Owner>()->SetEnabled(false); }, 1},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Owner");
        auto* owner = object->AddComponent<Owner>();
        int calls = 0;
        // The lambda refers to a local of this pass. The 1.25 seconds stepped in total outlast the
        // 0.5 second delay, so no task is still waiting when that local goes away.
        Extension::Run(owner, 0.5f, [&calls] { ++calls; });
        Seconds(0.25f);
        EXPECT_EQ(calls, 0) << c.what;
        c.meanwhile(object);
        // Running well past the due time also shows that the task does not repeat.
        Seconds(1.0f);
        EXPECT_EQ(calls, c.calls) << c.what;
    }
    engine::ScopedLogCapture log;
    Extension::Run(nullptr, 0.1f, [] {});
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Run has no behaviour"));
}

// Sets up a recipe, which pairs a function that builds a tween with the tween it last built. The
// build takes value from 0 to 10 in one second after a half second delay, and the two counters
// tell a completed tween from a killed one.
class ResetTweenTest : public ExtensionTest {
protected:
    ResetTweenTest() {
        owner = GameObject::Create("Owner")->AddComponent<Owner>();
        recipe.make = [this] {
            // Resetting the value is part of the recipe; without it a rebuilt tween would set out
            // from wherever the killed one had stopped.
            value = 0.0f;
            return tw::To(&value, 10.0f, 1.0f)
                .SetDelay(0.5f)
                .SetEase(tw::Ease::Linear)
                .OnComplete([this] { ++completed; })
                .OnKill([this] { ++killed; });
        };
        recipe.tween = recipe.make();
    }

    // Member initialisers run before the constructor body, so the tween system is already
    // registered when the body builds the first tween.
    tw::TweenSystem& tweens = runtime.AddSystem<tw::TweenSystem>(runtime);
    Owner* owner = nullptr;
    float value = 0.0f;
    int completed = 0, killed = 0;
    Extension::RestartableTween recipe;
};

TEST_F(ResetTweenTest, KillsWithoutCompletingAndPlaysAgainWithTheSameDelay) {
    // Half a second of delay and half of play bring the linear tween to the middle, 5.
    Seconds(1.0f);
    ASSERT_NEAR(value, 5.0f, 0.2f);
    recipe.tween.SetDelay(0.8f);  // changed while it plays: the reset keeps this one
    // ResetTween replaces recipe.tween, so a copy of the handle is needed to ask about the old
    // tween afterwards.
    const tw::Tween old = recipe.tween;
    Extension::ResetTween(owner, recipe);
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(recipe.tween.Delay(), 0.8f);
    EXPECT_EQ(tweens.ActiveCount(), 1);

    // 0.75 seconds is still short of the 0.8 second delay. The next 0.55 brings the total to 1.3,
    // half a second into play, and the last second goes past the end at 1.8.
    Seconds(0.75f);
    EXPECT_EQ(value, 0.0f) << "still in its delay";
    Seconds(0.55f);
    EXPECT_NEAR(value, 5.0f, 0.2f);
    Seconds(1.0f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(ResetTweenTest, AnEndedTweenPlaysAgainWithTheRecipesDelay) {
    Seconds(2.0f);
    ASSERT_EQ(completed, 1);
    ASSERT_FALSE(recipe.tween.IsActive());
    Extension::ResetTween(owner, recipe);
    // A tween that has ended has no delay left to carry over, so the 0.5 set by the recipe
    // applies.
    EXPECT_EQ(recipe.tween.Delay(), 0.5f);
    Seconds(1.0f);
    EXPECT_NEAR(value, 5.0f, 0.2f);
}

TEST_F(ResetTweenTest, WithoutARecipeNothingHappensWithoutAnOwnerItIsOnlyKilled) {
    // This recipe holds the running tween but no function to rebuild it. The reset must leave that
    // tween alone, because killing it would lose it for good.
    Extension::RestartableTween bare{recipe.tween, {}};
    Extension::ResetTween(owner, bare);
    EXPECT_TRUE(recipe.tween.IsActive());
    EXPECT_EQ(killed, 0);

    engine::ScopedLogCapture log;
    // Without an owner the kill still goes ahead but nothing is built in its place, hence no
    // active tween remains.
    Extension::ResetTween(nullptr, recipe);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "only killed"));
}

TEST(ToDebugStringTest, WritesTheEntriesInTheDictionarysOrder) {
    EXPECT_EQ(Extension::ToDebugString(std::map<std::string, int>{{"a", 1}, {"b", 2}}),
              "{a=1,b=2}");
    EXPECT_EQ(Extension::ToDebugString(std::map<int, std::string>{}), "{}");
    // A vector of pairs keeps its own order: "z" stays first, where sorting would put "a" there.
    // An absent optional leaves its key with nothing after the equals sign.
    const std::vector<std::pair<std::string, std::optional<int>>> ordered = {
        {"z", 3}, {"gone", std::nullopt}, {"a", 0}};
    EXPECT_EQ(Extension::ToDebugString(ordered), "{z=3,gone=,a=0}");
    int seven = 7;
    // Pointer values are written as what they point to, and a null pointer as empty text.
    std::map<int, int*> pointers = {{1, &seven}, {2, nullptr}};
    EXPECT_EQ(Extension::ToDebugString(pointers), "{1=7,2=}");
}

}  // namespace
