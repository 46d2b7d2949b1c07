// The capture aids: the pointer hand (gone by default, both pictures' pressed poses, where it
// sits), the runtime's per-object pointer calls, and the objects the pointer turns.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "devtools/HandAnimator.h"
#include "devtools/MouseTrackerHand.h"
#include "devtools/RotatableObjectWithMouse.h"
#include "devtools/SmoothRotationTracker.h"
#include "devtools/WheelStyleRotatableObjectWithMouse.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/collision/Collider.h"
#include "engine/collision/MouseEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

constexpr float kDt = 1.0f / 60.0f;

// A quaternion and its negative are the same rotation, hence the absolute value of the dot
// product. That product is the cosine of half the angle between the two, so a tolerance of 1e-4
// lets through a difference of about 1.6 degrees.
void ExpectSameRotation(glm::quat a, glm::quat b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f);
}

// A camera 20 units in front of the plane z = 0, looking along +z, on a 1080 x 1920 screen.
class PointerWorld : public ::testing::Test {
protected:
    // The screen size is set before the camera exists, and the tag is put on its object before the
    // camera component is added. Every screen point in these tests comes from this camera through
    // Screen().
    PointerWorld() {
        runtime.input().SetScreenSize(1080, 1920);
        runtime.AddSystem<engine::MouseEvents>(runtime);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -20});
        camera = cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 40.0f;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(kDt);
    }
    // Drops the depth that the projection also returns; pointer input takes pixels only.
    glm::vec2 Screen(glm::vec3 world) const {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The object is placed before its collider is added and refreshed, so the refresh sees the
    // final position. Tests that move the object later do so through its transform.
    GameObject* Box(const char* name, glm::vec3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->Refresh();
        return go;
    }

    // Declared before the runtime, so it is made first and destroyed last: messages logged while
    // the runtime starts or shuts down are captured too.
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    engine::Camera* camera = nullptr;
};

// What reaches a receiver, in order.
class Recorder : public engine::Behaviour, public engine::MouseEventReceiver {
public:
    void OnMouseDown() override { calls.push_back("down"); }
    void OnMouseDrag() override { calls.push_back("drag"); }
    void OnMouseUp() override { calls.push_back("up"); }
    std::vector<std::string> calls;
};

// The receiver is chosen at the press and kept. The pointer is over the other box when it is
// released, yet the first box gets the up call and the other hears nothing. Three frames give one
// down, two drags and one up.
TEST_F(PointerWorld, APressOnAnObjectIsFollowedToItsReleaseWhereverThatIs) {
    Recorder* hit = Box("Hit", {0, 0, 0})->AddComponent<Recorder>();
    Recorder* other = Box("Other", {4, 6, 0})->AddComponent<Recorder>();
    Step();
    engine::Input& input = runtime.input();
    input.PointerDown(Screen({0, 0, 0}));
    Step(2);
    input.PointerMove(Screen({4, 6, 0}));
    input.PointerUp(Screen({4, 6, 0}));
    Step();
    EXPECT_EQ(hit->calls, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    EXPECT_TRUE(other->calls.empty());
    // This press starts where no box is, so the recorded calls must stay at the four from before.
    input.PointerDown(Screen({-5, 0, 0}));
    input.PointerUp(Screen({-5, 0, 0}));
    Step();
    EXPECT_EQ(hit->calls.size(), 4u) << "a press on nothing reaches nobody";
}

TEST_F(PointerWorld, DraggingTurnsAboutTheWorldsDownAndRightAxes) {
    GameObject* cube = Box("Cube", {0, 0, 0});
    auto* turn = cube->AddComponent<RotatableObjectWithMouse>();
    const glm::vec2 at = Screen({0, 0, 0});
    // The jump is used up in a frame of its own while the button is still up. Without that frame
    // it would fall into the first held frame and turn the cube before the measured drag.
    runtime.input().PointerMove(at);  // a jump of the pointer counts as motion
    Step();
    runtime.input().PointerDown(at);
    Step();
    runtime.input().PointerMove(at + glm::vec2(30, 0));  // "Mouse X" 3: 30 degrees
    Step();
    ExpectSameRotation(cube->transform()->rotation(),
                       glm::angleAxis(glm::radians(30.0f), glm::vec3(0, -1, 0)));
    // Only the change since the last frame counts: x stays at 30, so this move is 20 pixels
    // upwards and nothing sideways.
    runtime.input().PointerMove(at + glm::vec2(30, 20));  // "Mouse Y" 2: 20 degrees
    Step();
    // The newer turn stands on the left of the product, which applies it about the world's axis
    // after the first turn. Turning about the cube's own axes would give the opposite order and a
    // different result.
    ExpectSameRotation(cube->transform()->rotation(),
                       glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)) *
                           glm::angleAxis(glm::radians(30.0f), glm::vec3(0, -1, 0)));

    const glm::quat before = cube->transform()->rotation();
    // The pointer still moves while turning is off, by 60 and 70 pixels, so an ignored flag would
    // show as a clear turn.
    turn->isRotatable = false;
    runtime.input().PointerMove(at + glm::vec2(90, 90));
    Step();
    ExpectSameRotation(cube->transform()->rotation(), before);

    turn->isRotatable = true;
    turn->rotateOnlyAxisX = true;
    turn->rotateOnlyAxisY = true;
    // Back by 90 pixels on both axes with turning allowed again, so only the two axis flags can
    // hold the cube still.
    runtime.input().PointerMove(at);
    Step();
    ExpectSameRotation(cube->transform()->rotation(), before);  // both left out: nothing turns
}

TEST(WheelAngle, ThePivotsUpAxisPointsAtThePointer) {
    struct Case {
        glm::vec2 pointer;
        float speed;
        float degrees;
    };
    // The expected angles follow the pointer's direction in degrees times the speed, less 90.
    // Straight up is 90, giving 0; to the right is 0, giving -90. The speed multiplies before the
    // 90 is taken off: up at speed 2 is 180 - 90 = 90, and right at speed 2 stays at -90.
    const Case cases[] = {
        {{0, 10}, 1, 0},     {{10, 0}, 1, -90}, {{-10, 0}, 1, 90},
        {{0, -10}, 1, -180}, {{10, 0}, 2, -90}, {{0, 10}, 2, 90},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WheelStyleRotatableObjectWithMouse::AngleFor(c.pointer, {0, 0}, c.speed),
                    c.degrees, 1e-3f)
            << c.pointer.x << "," << c.pointer.y << " x" << c.speed;
}

TEST_F(PointerWorld, AWheelTurnsWhileHeldAndStaysWhereItWasLeft) {
    GameObject* system = GameObject::Create("System");
    GameObject* pivot = GameObject::Create("Pivot");
    GameObject* knob = Box("Knob", {0, 3, 0});
    knob->transform()->SetParent(pivot->transform());
    // Set up as content sets it up: the fields before Awake.
    knob->SetActive(false);
    auto* wheel = knob->AddComponent<WheelStyleRotatableObjectWithMouse>();
    wheel->pivotParent = Ref<Transform>(pivot->transform());
    wheel->systemParent = Ref<Transform>(system->transform());
    knob->SetActive(true);
    // No camera was assigned, and this is only a warning: the rest of the test turns the wheel all
    // the same.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "There is no camera assigned"));
    Step();
    // The knob was made a child of the pivot above, so the component itself moved it over to the
    // system parent.
    EXPECT_EQ(knob->transform()->parent(), system->transform()) << "not held: off the pivot";

    engine::Input& input = runtime.input();
    input.PointerDown(Screen({0, 3, 0}));
    Step();
    EXPECT_EQ(knob->transform()->parent(), pivot->transform());
    // The pointer's direction goes from straight up to the right, so the pivot's angle goes from
    // 90 - 90 = 0 to 0 - 90 = -90. That carries the knob, now its child, from (0, 3) to (3, 0).
    input.PointerMove(Screen({3, 0, 0}));
    Step();
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(pivot->transform()->rotation()).z), -90.0f, 0.5f);
    EXPECT_NEAR(knob->transform()->position().x, 3.0f, 0.05f);
    EXPECT_NEAR(knob->transform()->position().y, 0.0f, 0.05f);
    input.PointerUp(Screen({3, 0, 0}));
    Step();
    EXPECT_EQ(knob->transform()->parent(), system->transform());
    EXPECT_NEAR(knob->transform()->position().x, 3.0f, 0.05f) << "left at the angle reached";

    // The pivot meets the next press where the pointer is before it takes the knob along.
    pivot->transform()->SetRotation(glm::quat(1, 0, 0, 0));
    // The knob is off the pivot here, so the reset above left it at (3, 0). The press must turn
    // the pivot to -90 before taking the knob as a child; in the other order that turn would swing
    // the knob on to (0, -3).
    input.PointerDown(Screen({3, 0, 0}));
    Step();
    EXPECT_NEAR(knob->transform()->position().x, 3.0f, 0.05f) << "no jump";
    EXPECT_NEAR(knob->transform()->position().y, 0.0f, 0.05f);
}

TEST_F(PointerWorld, ARotationTrackerCopiesItsTargetExactly) {
    GameObject* target = GameObject::Create("Target");
    auto* copy = GameObject::Create("Copy")->AddComponent<SmoothRotationTracker>();
    copy->target = Ref<Transform>(target->transform());
    // A speed below 1 would leave a smoothed copy behind its target after one frame. The check
    // expects the full rotation at once.
    copy->trackRotSpeed = 0.5f;
    target->transform()->SetLocalEulerAngles({10, 20, 30});
    Step();
    ExpectSameRotation(copy->transform()->localRotation(), target->transform()->localRotation());
}

// A hand with both pictures, made as content makes it: the pressed pose a child of its own.
class HandTest : public PointerWorld {
protected:
    // The root stays inactive until every field is set, so the components wake with their
    // references in place. The children are added in a fixed order that Child() relies on: 0 is
    // the cartoon hand, 1 the lifelike one, 2 the pressed pose.
    MouseTrackerHand* MakeHand(bool woman, bool disable) {
        GameObject* root = GameObject::Create("Hand");
        root->SetActive(false);
        GameObject* cartoon = GameObject::Create("Cartoon");
        cartoon->transform()->SetParent(root->transform());
        GameObject* lifelike = GameObject::Create("Lifelike");
        lifelike->transform()->SetParent(root->transform());
        // A resting angle other than zero lets a test tell a return to the hand's own pose from a
        // plain reset.
        lifelike->transform()->SetLocalEulerAngles({0, 0, 5});
        GameObject* pressed = GameObject::Create("Pressed");
        pressed->transform()->SetParent(root->transform());
        pressed->transform()->SetLocalEulerAngles({0, 0, 20});
        pressed->transform()->SetLocalScale({0.8f, 0.8f, 1});
        animator = root->AddComponent<HandAnimator>();
        animator->target = Ref<Transform>(cartoon->transform());
        MouseTrackerHand* hand = root->AddComponent<MouseTrackerHand>();
        hand->isWomanHand = woman;
        hand->disableOnMobile = disable;
        hand->handAnimator = Ref<HandAnimator>(animator);
        hand->cartoonHand = Ref<Transform>(cartoon->transform());
        hand->womanHand = Ref<Transform>(lifelike->transform());
        hand->womanHandOnClickTr = Ref<Transform>(pressed->transform());
        root->SetActive(true);
        return hand;
    }
    Transform* Child(MouseTrackerHand* hand, int i) { return hand->transform()->GetChild(i); }
    HandAnimator* animator = nullptr;
};

TEST_F(HandTest, WithTheDefaultsTheHandIsGoneAfterTheFirstFrame) {
    // Held through a Ref because the hand is destroyed during the step, and a raw pointer could
    // not be asked about that afterwards.
    Ref<MouseTrackerHand> hand(MakeHand(false, true));
    Step();
    EXPECT_FALSE(hand.Get());
}

TEST_F(HandTest, TheLifelikeHandTakesThePressedPoseAndComesBackToItsOwn) {
    MouseTrackerHand* hand = MakeHand(true, false);
    // Checked before the first step: the choice between the pictures is made as the hand is
    // activated.
    EXPECT_FALSE(Child(hand, 0)->gameObject()->activeSelf()) << "the cartoon hand is hidden";
    Step();
    runtime.input().PointerDown({300, 400});
    Step();
    Transform* lifelike = Child(hand, 1);
    EXPECT_FLOAT_EQ(lifelike->localScale().x, 0.8f);
    ExpectSameRotation(lifelike->localRotation(), Child(hand, 2)->localRotation());
    EXPECT_EQ(hand->transform()->position(), glm::vec3(300, 400, 0)) << "at the pointer's pixel";
    runtime.input().PointerUp({300, 400});
    Step();
    EXPECT_EQ(lifelike->localScale(), glm::vec3(1));
    ExpectSameRotation(lifelike->localRotation(),
                       glm::angleAxis(glm::radians(5.0f), glm::vec3(0, 0, 1)));
}

TEST_F(HandTest, TheCartoonHandsAnimatorFollowsTheButton) {
    MouseTrackerHand* hand = MakeHand(false, false);
    EXPECT_FALSE(Child(hand, 1)->gameObject()->activeSelf()) << "the lifelike hand is hidden";
    const int isClicked = HandAnimator::StringToHash("isClicked");
    Step();
    runtime.input().PointerDown({10, 10});
    // Ten frames, about 0.17 s, are enough for the press weight to run all the way to 1, where the
    // picture's scale equals the pressed scale exactly. The release gets as many to run back.
    Step(10);
    EXPECT_TRUE(animator->GetBool(isClicked));
    EXPECT_FLOAT_EQ(animator->pressWeight(), 1.0f);
    EXPECT_FLOAT_EQ(Child(hand, 0)->localScale().x, animator->pressedScale);
    runtime.input().PointerUp({10, 10});
    Step(10);
    EXPECT_FALSE(animator->GetBool(isClicked));
    EXPECT_EQ(Child(hand, 0)->localScale(), glm::vec3(1));
}

TEST_F(HandTest, OnACamerasCanvasItSitsOnThePlaneUnderThePointer) {
    MouseTrackerHand* hand = MakeHand(false, false);
    // Set after the hand was activated but before its first step, so the mode has to be read while
    // it runs.
    hand->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    hand->screenSpaceCamera = Ref<engine::Camera>(camera);
    Step();
    // The screen point is projected from (2, -3, 0), so a hand that maps the pointer back onto its
    // plane must land on that same world point and not on the pixel's coordinates.
    runtime.input().PointerMove(Screen({2, -3, 0}));
    Step();
    glm::vec3 at = hand->transform()->position();
    EXPECT_NEAR(at.x, 2.0f, 1e-3f);
    EXPECT_NEAR(at.y, -3.0f, 1e-3f);
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(hand->transform()->localScale().x, 0.15f);
}

}  // namespace
