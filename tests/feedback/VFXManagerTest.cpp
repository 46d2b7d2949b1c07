// The effect manager on templates made in code (lookups, warnings, placement, scale), and
// the shipped effect templates played frame by frame until they remove themselves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "feedback/GameEffects.h"
#include "feedback/VFXManager.h"

namespace {

using engine::LogLevel;
using engine::content::Template;

// A fixed step, so the frame counts below do not depend on how fast the test runs.
constexpr float kDt = 1.0f / 60.0f;
// The two warnings tell an id that is not in the list from an entry that was found but has no
// template. The tests append the id and a closing quote, so "Puff " must be reported with its
// space.
constexpr const char* kNoElement = "There is no vfx element created with this id: '";
constexpr const char* kNoPrefab = "There is no vfx prefab assigned with this id: '";

// A one-object template, turned 30 degrees about x and twice the size, so that "the
// template's own rotation and scale" differ from every other answer.
std::shared_ptr<Template> Effect(const std::string& name) {
    auto effect = std::make_shared<Template>();
    engine::content::TemplateNode root;
    root.name = name;
    root.rotation = engine::EulerToQuat({30, 0, 0});
    root.scale = glm::vec3(2.0f);
    effect->nodes.push_back(root);
    return effect;
}

VmVfx Entry(const std::string& id, std::shared_ptr<Template> effect) {
    VmVfx vfx;
    vfx.vfxId = id;
    // A null effect is allowed and makes an entry that can be found but not spawned.
    vfx.vfxTemplate = std::move(effect);
    return vfx;
}

bool SameRotation(glm::quat a, glm::quat b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. For unit
    // quaternions the dot product is the cosine of half the angle between them, so a slack of 1e-5
    // accepts about half a degree.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class VFXManagerTest : public ::testing::Test {
protected:
    VFXManagerTest() {
        manager = engine::GameObject::Create("VFX")->AddComponent<VFXManager>();
        // "Puff" must stay at index 0, because the custom scale test edits that entry in place.
        manager->vfxList = {
            Entry("Puff", Effect("Puff")),     Entry("Twice", Effect("Twice A")),
            Entry("Twice", Effect("Twice B")),  // the last of an id wins
            Entry("Empty", nullptr),           Entry("Shadowed", Effect("Shadowed")),
            Entry("Shadowed", nullptr),  // and wins even without a template
        };
    }
    // The copies the manager made: roots other than the manager's own object.
    std::vector<engine::GameObject*> Spawned() {
        std::vector<engine::GameObject*> out;
        // Objects that a test creates at the root are counted too, so it has to destroy them
        // before it expects an empty result.
        for (const auto& root : runtime.scenes().GetActiveScene().roots())
            if (root.get() != manager->gameObject()) out.push_back(root.get());
        return out;
    }

    engine::Runtime runtime;
    engine::ScopedLogCapture log;
    VFXManager* manager = nullptr;
};

// Seven ids go through three ways of spawning, 21 calls in all. The log is cleared before each
// call and a copy is destroyed after its checks, so no case sees the result of another. The last
// check shows that a miss leaves no object behind.
TEST_F(VFXManagerTest, LooksUpTheLastEntryOfAnIdExactlyOnEveryPath) {
    struct Case {
        const char* id;
        const char* spawned;  // the copy's name, or null
        const char* warning;  // the start of the warning, or null
    };
    const Case cases[] = {
        {"Puff", "Puff", nullptr},        {"Twice", "Twice B", nullptr},
        {"puff", nullptr, kNoElement},    {"Puff ", nullptr, kNoElement},
        {"", nullptr, kNoElement},        {"Empty", nullptr, kNoPrefab},
        {"Shadowed", nullptr, kNoPrefab},
    };
    engine::Transform* at = engine::GameObject::Create("At")->transform();
    for (const Case& c : cases) {
        for (int path = 0; path < 3; ++path) {
            SCOPED_TRACE(std::string("id '") + c.id + "', path " + std::to_string(path));
            log->Clear();
            // Path 0 spawns at a transform, path 1 at a position with angles, path 2 at a position
            // without angles. The table expects the same answer from all three.
            engine::GameObject* copy =
                path == 0   ? manager->CreateVfxOnTransform(c.id, at, false)
                : path == 1 ? manager->CreateVfxOnPosition(c.id, {1, 2, 3}, {0, 0, 0})
                            : manager->CreateVfxOnPosition(c.id, {1, 2, 3});
            if (c.spawned) {
                ASSERT_NE(copy, nullptr);
                EXPECT_EQ(copy->name(), c.spawned);
                EXPECT_EQ(log->Count(LogLevel::Warning), 0u);
                // Destroyed at once and not at the end of a frame, since this test never steps the
                // runtime.
                engine::DestroyImmediate(copy);
            } else {
                EXPECT_EQ(copy, nullptr);
                EXPECT_TRUE(log->Contains(LogLevel::Warning, std::string(c.warning) + c.id + "'"));
            }
        }
    }
    // The target is a root as well and would be counted by Spawned().
    engine::DestroyImmediate(at->gameObject());
    EXPECT_TRUE(Spawned().empty());
}

TEST_F(VFXManagerTest, AnglesTurnTheCopyAndNoAnglesKeepTheTemplatesOwnRotation) {
    // The angles must replace the template's 30 degrees about x, not add to them. If that tilt
    // stayed, the up vector checked below would no longer map to itself.
    engine::GameObject* quarter = manager->CreateVfxOnPosition("Puff", {1, 2, 3}, {0, 90, 0});
    ASSERT_NE(quarter, nullptr);
    ExpectNear(quarter->transform()->position(), {1, 2, 3});
    // A quarter turn about the vertical: +x goes to -z.
    ExpectNear(quarter->transform()->rotation() * glm::vec3(1, 0, 0), {0, 0, -1});
    ExpectNear(quarter->transform()->rotation() * glm::vec3(0, 1, 0), {0, 1, 0});

    // Zero angles are a request for no rotation, unlike leaving the angles out, so the template's
    // tilt must be gone here.
    engine::GameObject* zero = manager->CreateVfxOnPosition("Puff", {0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(SameRotation(zero->transform()->rotation(), glm::quat(1, 0, 0, 0)));

    engine::GameObject* own = manager->CreateVfxOnPosition("Puff", {4, 5, 6});
    ExpectNear(own->transform()->position(), {4, 5, 6});
    EXPECT_TRUE(SameRotation(own->transform()->rotation(), engine::EulerToQuat({30, 0, 0})));
}

TEST_F(VFXManagerTest, OnATransformTheCopyStaysAtTheRootWhereItWasMade) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    // A quarter turn about z takes the target's local (1, 0, 0) to (0, 1, 0), and the parent's
    // position adds (10, 0, 0).
    parent->transform()->SetRotation(engine::EulerToQuat({0, 0, 90}));
    engine::GameObject* target = engine::GameObject::Create("Target", parent->transform());
    target->transform()->SetLocalPosition({1, 0, 0});  // (10, 1, 0) in the world

    // The last argument picks the rotation: false takes the target's, true keeps the template's.
    // The position comes from the target in both cases.
    engine::GameObject* turned = manager->CreateVfxOnTransform("Puff", target->transform(), false);
    engine::GameObject* self = manager->CreateVfxOnTransform("Puff", target->transform(), true);
    ASSERT_NE(turned, nullptr);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(turned->transform()->parent(), nullptr);
    ExpectNear(turned->transform()->position(), {10, 1, 0});
    EXPECT_TRUE(SameRotation(turned->transform()->rotation(), target->transform()->rotation()));
    ExpectNear(self->transform()->position(), {10, 1, 0});
    EXPECT_TRUE(SameRotation(self->transform()->rotation(), engine::EulerToQuat({30, 0, 0})));

    // The target moves with its parent. A copy attached to either would leave (10, 1, 0), a
    // detached one stays.
    parent->transform()->SetPosition({-5, -5, -5});
    runtime.Step(kDt);
    ExpectNear(turned->transform()->position(), {10, 1, 0});

    log->Clear();
    // A missing target gives null and a single warning, even though the id is valid. The log was
    // cleared just before, so nothing earlier is counted.
    EXPECT_EQ(manager->CreateVfxOnTransform("Puff", nullptr, false), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
}

TEST_F(VFXManagerTest, ACustomScaleReplacesTheTemplatesOnlyWhenAskedFor) {
    // The scale is filled in but its switch is still off, so the template's 2 must stay. Three
    // different numbers make swapped axes show up.
    manager->vfxList[0].vfxSpawnScale = {0.5f, 3.0f, 1.0f};
    engine::GameObject* kept = manager->CreateVfxOnPosition("Puff", {0, 0, 0});
    ExpectNear(kept->transform()->localScale(), glm::vec3(2.0f));

    // The custom scale is the final scale, not a factor: multiplied by the template's 2 it would
    // come out as (1, 6, 2).
    manager->vfxList[0].useCustomScale = true;
    engine::GameObject* scaled = manager->CreateVfxOnPosition("Puff", {0, 0, 0});
    ExpectNear(scaled->transform()->localScale(), {0.5f, 3.0f, 1.0f});
}

// The shipped templates, as the game scene's list names them.
class ShippedEffectTest : public ::testing::TestWithParam<const char*> {
protected:
    ShippedEffectTest() {
        RegisterGameContentTypes();
        // A fixed seed repeats the same random sequence, so the particle counts and distances are
        // measured on the same burst each run.
        engine::Random::InitState(7);
    }
    static std::filesystem::path ContentRoot() {
        const char* dir = std::getenv("GAME_CONTENT_DIR");
        // The environment variable wins over the path compiled in, so the test can run against
        // another content folder without a rebuild.
        return dir ? dir : GAME_CONTENT_DIR;
    }

    engine::Runtime runtime;
    engine::content::AssetDatabase assets{ContentRoot()};
};

TEST_P(ShippedEffectTest, PlaysInFrontOfTheSpawnPointAndRemovesItselfWhenItEnds) {
    std::vector<engine::content::Error> errors;
    std::string path = std::string("templates/vfx/") + GetParam() + ".json";
    auto effect = assets.Load<Template>(path, errors);
    ASSERT_TRUE(effect) << engine::content::JoinErrors(errors);
    VFXManager* manager = engine::GameObject::Create("VFX")->AddComponent<VFXManager>();
    manager->vfxList = {Entry(GetParam(), effect)};

    const glm::vec3 at(1, 2, -0.5f);
    // The Ref turns false once the object is destroyed, which is how the loop below notices that
    // the effect has removed itself.
    engine::Ref<engine::GameObject> copy(manager->CreateVfxOnPosition(GetParam(), at));
    ASSERT_TRUE(copy);
    auto* system = copy->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->looping);

    int frames = 0;
    int most = 0;
    float nearest = at.z;
    // The 600 frames, ten seconds, only stop an effect that never ends; the real time limit is
    // checked after the loop.
    for (; copy && frames < 600; ++frames) {
        runtime.Step(kDt);
        // The step may have destroyed the copy and its particle system, so system must not be read
        // after that. Leaving here also skips the increment, so frames counts the steps that the
        // copy survived.
        if (!copy) break;
        most = std::max(most, system->particleCount());
        for (const auto& p : system->particles())
            nearest = std::min(nearest, p.position.z);
    }
    EXPECT_FALSE(copy) << "still there after " << frames << " frames";
    EXPECT_GE(most, 8);
    // Short, so a chain of planks does not pile them up; and out toward the camera (-z).
    EXPECT_GT(frames, 15);
    // With the check above, the effect must last longer than a quarter of a second and less than
    // one and a half.
    EXPECT_LT(frames, 90);
    // Some particle has to come more than 0.2 closer than the spawn point: from z = -0.5 to beyond
    // -0.7.
    EXPECT_LT(nearest, at.z - 0.2f);
}

// One string serves as file name, list id and test name, so a new effect's id must be valid as all
// three.
INSTANTIATE_TEST_SUITE_P(Templates, ShippedEffectTest,
                         ::testing::Values(GameEffects::SCREW_PUFF, GameEffects::TILE_SPARKLE),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
