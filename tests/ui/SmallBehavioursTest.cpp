// The three drop-in interface behaviours: the spinner's turn, the canvas that takes the
// camera's pitch, and the hint that hides at the next press anywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Delegate.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/ui/UiContent.h"
#include "ui/CanvasRotator.h"
#include "ui/RotatingMenuAsset.h"
#include "ui/SetActiveFalseOnGlobalMouseClick.h"

using engine::GameObject;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The angle in degrees between two rotations, whichever way round (atan2 keeps small angles
// exact where acos of a dot near 1 would not).
float AngleBetween(glm::quat a, glm::quat b) {
    // The turn that leads from a to b. In a unit quaternion the vector part has the length of the
    // sine of half the angle and w is its cosine, hence the doubling below. For 20 degrees these
    // are about 0.174 and 0.985, so atan2 gives 10 and the result is 20. The absolute value of w
    // is taken because q and -q are the same rotation, which keeps the answer between 0 and 180.
    glm::quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    float sine = glm::length(glm::vec3(d.x, d.y, d.z));
    return glm::degrees(2.0f * std::atan2(sine, std::abs(d.w)));
}

// Lets the engine's own transform turn the angles into a quaternion, so expected values follow the
// same axis order as the objects under test. The probe is destroyed at once and takes part in no
// frame.
glm::quat Euler(glm::vec3 degrees) {
    GameObject* probe = GameObject::Create("probe");
    probe->transform()->SetEulerAngles(degrees);
    glm::quat q = probe->transform()->rotation();
    engine::DestroyImmediate(probe);
    return q;
}

class SmallBehavioursTest : public engine::UiFixture {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Step(kDt);
    }
    engine::Camera* MakeCamera(glm::vec3 euler) {
        GameObject* object = GameObject::Create("Main Camera");
        // The tag marks this as the main camera, the one that the canvas is expected to follow.
        object->SetTag("MainCamera");
        object->transform()->SetEulerAngles(euler);
        return object->AddComponent<engine::Camera>();
    }
};

// --- RotatingMenuAsset ---

TEST_F(SmallBehavioursTest, TheSpinnerTurnsTwentyDegreesASecondClockwiseAboutItsOwnZ) {
    // Tilted and under a turned parent: the turn is about the object's own z all the same.
    GameObject* parent = GameObject::Create("Parent");
    // The parent's yaw and the spinner's own tilt of 40 degrees move its z axis away from the
    // world's, so a turn about the world axis would give a different local rotation.
    parent->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject* spinner = GameObject::Create("Spinner", parent->transform());
    const glm::quat start = glm::angleAxis(glm::radians(40.0f), glm::vec3(1, 0, 0));
    spinner->transform()->SetLocalRotation(start);
    spinner->AddComponent<RotatingMenuAsset>();

    Frames(1);  // the start pass: the first turn comes with the first Update
    const glm::quat first = spinner->transform()->localRotation();
    Frames(60);
    // Multiplying on the right turns about the object's own axis. Sixty frames of 1/60 second at
    // 20 degrees a second make 20 degrees, negative for clockwise.
    const glm::quat expected =
        first * glm::angleAxis(glm::radians(-20.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_LT(AngleBetween(spinner->transform()->localRotation(), expected), 0.01f);
    // The first frame has to turn already, by 20/60 or about 0.33 degrees. That is well above the
    // tolerance of 0.01, so a skipped first turn would show.
    EXPECT_LT(
        AngleBetween(first, start * glm::angleAxis(glm::radians(-20.0f * kDt), glm::vec3(0, 0, 1))),
        0.01f);
}

TEST_F(SmallBehavioursTest, TheSpinnerIsFrameRateIndependentAndGoesRoundInEighteenSeconds) {
    struct Case {
        float dt;
        int frames;
    };
    // Each case lasts 18 seconds, for example 540 frames of 1/30, and 18 times 20 degrees is one
    // full turn.
    for (Case c : {Case{1.0f / 30, 540}, Case{1.0f / 60, 1080}, Case{1.0f / 120, 2160}}) {
        GameObject* spinner = GameObject::Create("Spinner");
        spinner->AddComponent<RotatingMenuAsset>();
        runtime.Step(c.dt);  // start pass and first turn
        const glm::quat first = spinner->transform()->localRotation();
        // Half the frames take 9 seconds and 180 degrees. Without this stop a spinner that never
        // moved would also pass the check after the full turn.
        for (int i = 0; i < c.frames / 2; ++i)
            runtime.Step(c.dt);
        EXPECT_NEAR(AngleBetween(spinner->transform()->localRotation(), first), 180.0f, 0.1f)
            << "dt " << c.dt;
        for (int i = 0; i < c.frames / 2; ++i)
            runtime.Step(c.dt);
        EXPECT_LT(AngleBetween(spinner->transform()->localRotation(), first), 0.1f)
            << "dt " << c.dt;
        // Removed before the next case, so each frame rate runs with one spinner alone.
        engine::DestroyImmediate(spinner);
    }
}

TEST_F(SmallBehavioursTest, TheSpinnerKeepsTurningWhileTheGameIsPaused) {
    GameObject* spinner = GameObject::Create("Spinner");
    spinner->AddComponent<RotatingMenuAsset>();
    Frames(1);
    const glm::quat first = spinner->transform()->localRotation();
    // At scale 0 scaled time stands still, so the 20 degrees expected after 60 frames can only
    // come from unscaled time.
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    // The scale is global, so it is put back before the check and does not stay at 0 for later
    // tests.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(AngleBetween(spinner->transform()->localRotation(), first), 20.0f, 0.05f);
}

// --- CanvasRotator ---

TEST_F(SmallBehavioursTest, TheCanvasTakesTheCameraPitchWhateverItsYawAndRoll) {
    struct Case {
        glm::vec3 camera;
        float pitch;
    };
    // The expected pitch is the camera's x angle alone: {30, -90, 12} has to give the canvas {30,
    // 0, 0}.
    const Case cases[] = {
        {{30.0f, 0.0f, 0.0f}, 30.0f},    {{30.0f, 45.0f, 0.0f}, 30.0f},
        {{30.0f, 170.0f, 0.0f}, 30.0f},  {{30.0f, -90.0f, 12.0f}, 30.0f},
        {{-20.0f, 60.0f, 0.0f}, -20.0f}, {{0.0f, 135.0f, 0.0f}, 0.0f},
    };
    engine::Camera* camera = MakeCamera({0.0f, 0.0f, 0.0f});
    GameObject* canvasObject = GameObject::Create("World Canvas");
    // The canvas starts with a yaw and a roll of its own, which have to be cleared and not merely
    // left alone.
    canvasObject->transform()->SetEulerAngles({5.0f, 80.0f, 33.0f});
    canvasObject->AddComponent<CanvasRotator>();
    for (const Case& c : cases) {
        camera->transform()->SetEulerAngles(c.camera);
        Frames(1);
        EXPECT_LT(AngleBetween(canvasObject->transform()->rotation(), Euler({c.pitch, 0, 0})),
                  0.01f)
            << "camera " << c.camera.x << ", " << c.camera.y << ", " << c.camera.z;
    }
}

TEST_F(SmallBehavioursTest, TheCanvasFollowsWhicheverCameraIsMainThisFrame) {
    engine::Camera* first = MakeCamera({10.0f, 0.0f, 0.0f});
    GameObject* canvasObject = GameObject::Create("World Canvas");
    canvasObject->AddComponent<CanvasRotator>();
    Frames(1);
    EXPECT_LT(AngleBetween(canvasObject->transform()->rotation(), Euler({10, 0, 0})), 0.01f);

    // With the first camera inactive the second one has to be looked up again; a camera remembered
    // from the first frame would leave the pitch at 10.
    first->gameObject()->SetActive(false);
    MakeCamera({40.0f, 20.0f, 0.0f});
    Frames(1);
    EXPECT_LT(AngleBetween(canvasObject->transform()->rotation(), Euler({40, 0, 0})), 0.01f);
}

TEST_F(SmallBehavioursTest, WithoutAMainCameraTheCanvasKeepsItsRotationAndWarnsOnce) {
    engine::ScopedLogCapture log;
    GameObject* canvasObject = GameObject::Create("World Canvas");
    canvasObject->transform()->SetEulerAngles({5.0f, 80.0f, 0.0f});
    const glm::quat before = canvasObject->transform()->rotation();
    canvasObject->AddComponent<CanvasRotator>();
    // Thirty frames without a camera give one warning, not thirty.
    Frames(30);
    EXPECT_LT(AngleBetween(canvasObject->transform()->rotation(), before), 0.01f);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no main camera"));

    engine::Camera* camera = MakeCamera({25.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_LT(AngleBetween(canvasObject->transform()->rotation(), Euler({25, 0, 0})), 0.01f);
    // Finding a camera arms the warning again, so ten frames without one raise the count by
    // exactly one, from 1 to 2.
    camera->gameObject()->SetActive(false);
    Frames(10);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2u) << "lost again: one more warning";
}

// --- SetActiveFalseOnGlobalMouseClick ---

class HideOnPressTest : public SmallBehavioursTest {
protected:
    // Places a button at the centre of the screen and the hint 600 units below it, so that {540,
    // 960} hits the button and {540, 360} the hint. The closing Frame runs the new components once
    // before a test sends its first press.
    HideOnPressTest() {
        engine::RectTransform* rect = Centered("Button", {0, 0}, {300, 150});
        rect->gameObject()->AddComponent<engine::Image>();
        auto* button = rect->gameObject()->AddComponent<engine::Button>();
        button->onClick.AddListener(engine::Delegate<>::FromLambda([this] { ++clicks; }, this));
        hint = Centered("Hint", {0, -600}, {900, 120})->gameObject();
        hint->AddComponent<SetActiveFalseOnGlobalMouseClick>();
        Frame();
    }

    GameObject* hint = nullptr;
    int clicks = 0;
};

TEST_F(HideOnPressTest, APressAnywhereHidesTheHint) {
    const glm::vec2 places[] = {
        {540, 960},    // on the button
        {540, 360},    // on the hint itself
        {0, 0},        // a corner
        {1079, 1919},  // the opposite corner
    };
    for (glm::vec2 at : places) {
        // The press of the previous round has hidden the hint, so it is shown again and given a
        // frame before the next one.
        hint->SetActive(true);
        Frame();
        ASSERT_TRUE(hint->activeSelf());
        Press(at);
        EXPECT_FALSE(hint->activeSelf()) << "press at " << at.x << ", " << at.y;
        // The pointer has to come up between rounds, or the next Press would not be a new press.
        Release(at);
    }
}

TEST_F(HideOnPressTest, ThePressStillReachesTheButtonUnderIt) {
    Tap({540, 960});
    EXPECT_FALSE(hint->activeSelf());
    // Hiding the hint only watches the input and does not use it up, so the same tap still counts
    // as one click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(HideOnPressTest, AHeldPressDoesNotHideItAgainOnlyANewPressDoes) {
    Press({540, 960});
    ASSERT_FALSE(hint->activeSelf());
    // Shown again while the pointer is still down. Code that asked whether the button is held, and
    // not whether it has just gone down, would hide the hint in the next frame.
    hint->SetActive(true);
    for (int i = 0; i < 30; ++i)
        MoveTo({540.0f + static_cast<float>(i), 960.0f});
    EXPECT_TRUE(hint->activeSelf()) << "the button is still held: no new press";
    Release({570, 960});
    EXPECT_TRUE(hint->activeSelf()) << "a release is not a press";
    Press({100, 100});
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(HideOnPressTest, TheFirstFingerHidesItOtherButtonsAndFingersDoNot) {
    runtime.input().PointerDown({540, 960}, 1);  // the right mouse button
    Frame();
    EXPECT_TRUE(hint->activeSelf());
    // Released before the touch begins, so the finger starts with no other button held.
    runtime.input().PointerUp({540, 960}, 1);
    Frame();

    // The ids 7 and 8 show that the order of arrival decides which finger acts as the pointer, not
    // the number it carries.
    runtime.input().TouchDown(7, {200, 200});
    Frame();
    EXPECT_FALSE(hint->activeSelf()) << "the first finger drives the primary button";
    // Shown again while the first finger stays down, so the second finger is the only new contact
    // in the next frame.
    hint->SetActive(true);
    runtime.input().TouchDown(8, {800, 800});
    Frame();
    EXPECT_TRUE(hint->activeSelf()) << "a second finger is not a press of the pointer";
}

// --- content ---

TEST(SmallBehavioursContentTest, ContentFilesCanPlaceAllThree) {
    engine::Runtime runtime;
    uitest::UiContent content;
    // The components are named only in this JSON, so the test shows that all three type names are
    // known to the content loader and can share one object.
    GameObject* root = content.Build("Behaviours.json", R"({"kind": "template", "objects": [
        {"name": "Root",
         "components": [{"type": "RotatingMenuAsset"}, {"type": "CanvasRotator"},
                        {"type": "SetActiveFalseOnGlobalMouseClick"}]}
    ]})");
    // An ASSERT, because the lines below go through root.
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<RotatingMenuAsset>(), nullptr);
    EXPECT_NE(root->GetComponent<CanvasRotator>(), nullptr);
    EXPECT_NE(root->GetComponent<SetActiveFalseOnGlobalMouseClick>(), nullptr);
}

}  // namespace
