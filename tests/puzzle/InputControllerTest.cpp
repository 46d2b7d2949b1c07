#include <cmath>

#include "puzzle/ITouchable.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

// Counts the taps that reach its object.
class Touchable : public engine::Behaviour, public ITouchable {
public:
    void OnTouch() override { ++touches; }
    int touches = 0;
};

class InputTest : public PuzzleWorld {
protected:
    InputTest() { AddInput(); }

    // A touchable box of its own, on the screw layer, its front face at z.
    Touchable* Target(const std::string& name, glm::vec3 at, int layer = kScrewLayer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->Refresh();
        return go->AddComponent<Touchable>();
    }
    engine::GameObject* Wall(const std::string& name, glm::vec3 at, int layer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->Refresh();
        return go;
    }

    // Where a world point on the plane z = 0 shows, worked out from the lens alone: the
    // camera 20 units in front with a vertical field of 40 degrees on a 1080 x 1920 screen.
    static glm::vec2 Projected(glm::vec3 world) {
        const float w = 1080.0f, h = 1920.0f;
        float depth = world.z + 20.0f;
        float halfHeight = depth * std::tan(glm::radians(20.0f));
        float halfWidth = halfHeight * w / h;
        return {w / 2 + world.x / halfWidth * w / 2, h / 2 + world.y / halfHeight * h / 2};
    }
};

TEST_F(InputTest, ATapThroughThePerspectiveCameraReachesTheObjectUnderIt) {
    // Far off centre, where a lens-less projection would land on the wrong target.
    Touchable* a = Target("A", {3, 5, 0});
    Touchable* b = Target("B", {-2, -6, 0});
    Touchable* c = Target("C", {0, 0, 0});
    Step();
    Tap(Projected({3, 5, 0}));
    Tap(Projected({-2, -6, 0}));
    Tap(Projected({-2, -6, 0}));
    EXPECT_EQ(a->touches, 1);
    EXPECT_EQ(b->touches, 2);
    EXPECT_EQ(c->touches, 0);
}

TEST_F(InputTest, OnlyTheReleaseOfThePrimaryButtonCounts) {
    Touchable* a = Target("A", {2, 2, 0});
    Step();
    const glm::vec2 on = Projected({2, 2, 0});
    const glm::vec2 off = Projected({-3, -3, 0});
    struct Gesture {
        const char* what;
        std::function<void(engine::Input&)> play;
        int frames;
        int touches;
    };
    const Gesture gestures[] = {
        {"press only", [&](engine::Input& in) { in.PointerDown(on); }, 3, 0},
        {"release after a hold",
         [&](engine::Input& in) {
             in.PointerUp(on);  // the press of the row above is still held
         },
         1, 1},
        {"press and release in one frame",
         [&](engine::Input& in) {
             in.PointerDown(on);
             in.PointerUp(on);
         },
         1, 1},
        {"move over it", [&](engine::Input& in) { in.PointerMove(on); }, 2, 0},
        {"secondary button",
         [&](engine::Input& in) {
             in.PointerDown(on, 1);
             in.PointerUp(on, 1);
         },
         1, 0},
        {"press on it, release elsewhere",
         [&](engine::Input& in) {
             in.PointerDown(on);
             in.PointerMove(off);
             in.PointerUp(off);
         },
         1, 0},
    };
    for (const Gesture& g : gestures) {
        a->touches = 0;
        g.play(runtime.input());
        Step(g.frames);
        EXPECT_EQ(a->touches, g.touches) << g.what;
    }
}

TEST_F(InputTest, OnlyTheHitCollidersOwnObjectIsAsked) {
    // A plain collider between a touchable parent and a touchable child.
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    auto* parentTouch = parent->AddComponent<Touchable>();
    engine::GameObject* middle = Wall("Middle", {1, 1, 0}, kTileLayer);
    middle->transform()->SetParent(parent->transform());
    engine::GameObject* child = engine::GameObject::Create("Child", middle->transform());
    auto* childTouch = child->AddComponent<Touchable>();
    Step();
    log->Clear();
    Tap(Projected({1, 1, 0}));
    EXPECT_EQ(parentTouch->touches, 0);
    EXPECT_EQ(childTouch->touches, 0);
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(InputTest, WhatLiesInFrontDecidesWhetherTheTapGetsThrough) {
    struct Case {
        const char* what;
        int wallLayer;  // -1: no wall
        bool wallEnabled;
        int touches;
    };
    const Case cases[] = {
        {"nothing in front", -1, true, 1},
        {"a masked collider in front absorbs it", kTileLayer, true, 0},
        {"an unmasked collider in front is not seen", 3, true, 1},
        {"a disabled collider in front lets it through", kTileLayer, false, 1},
    };
    for (const Case& c : cases) {
        Touchable* target = Target(std::string("Behind ") + c.what, {0, 0, 2});
        if (c.wallLayer >= 0) {
            engine::GameObject* wall = Wall("Wall", {0, 0, 0}, c.wallLayer);
            wall->GetComponent<engine::Collider>()->SetEnabled(c.wallEnabled);
        }
        Step();
        Tap(Projected({0, 0, 0}));
        EXPECT_EQ(target->touches, c.touches) << c.what;
        for (auto* go : runtime.scenes().FindObjectsOfType<engine::Collider>())
            if (go->gameObject()->name() != "Main Camera") engine::Destroy(go->gameObject());
        Step();
    }
}

TEST_F(InputTest, AHitLogsTheObjectsNameAndAMissLogsNothing) {
    Target("Screw 7", {2, -1, 0});
    Step();
    log->Clear();
    Tap(Projected({-3, 4, 0}));  // empty board
    EXPECT_TRUE(log->entries.empty());
    Tap(Projected({2, -1, 0}));
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log->entries[0].text, "I'm looking at Screw 7");
}

// A screw coming out has switched its colliders off: the second tap falls through to
// whatever lies behind it, and the screw itself hears nothing more.
TEST_F(InputTest, ASecondTapOnAnUnscrewingScrewPassesThroughToWhatIsBehind) {
    AddHaptics();
    ScrewController* screw = Screw("Screw", {0, 0, 0});
    Touchable* behind = Target("Behind", {0, 0, 3});
    ClickLog clicks;
    Settle();
    TapObject(screw);
    ASSERT_EQ(clicks.screws.size(), 1u);
    ASSERT_TRUE(screw->Unscrewing());
    Wait(0.25f);  // past the haptic cool-down: a second haptic would show
    Tap(Projected({0, 0, 0}));
    EXPECT_EQ(clicks.screws.size(), 1u);
    EXPECT_EQ(HapticCount(), 1);
    EXPECT_EQ(behind->touches, 1);
}

}  // namespace
}  // namespace puzzletest
