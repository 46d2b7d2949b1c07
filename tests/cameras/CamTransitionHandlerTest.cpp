// Camera transitions in both modes: the start-up switches, look-ups by id (the last duplicate
// wins), the brain's blend in Virtual mode, the tweens in Standard mode taking over from the
// pose reached, and the trigger choosing by the handler's mode.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "cameras/CamTransitionHandler.h"
#include "cameras/CamTransitionTrigger.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/collision/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"

namespace VellmarkPackages::CameraTransition {
namespace {

using engine::GameObject;
using engine::vcam::BlendStyle;
using engine::vcam::CameraBrain;
using engine::vcam::VirtualCamera;

// Thirty of these make half of the one-second transitions below, where the halfway poses are
// checked.
constexpr float kFrame = 1.0f / 60.0f;

// Shared set-up for both modes. The pointers own nothing and stay null until a helper or a SetUp
// fills them, so a test built directly on this class must make what it uses.
class CamTransitionTest : public ::testing::Test {
protected:
    // The handler is built inactive, wired, then switched on: its Awake sees the wiring.
    CamTransitionHandler* MakeHandler(CameraMode mode) {
        GameObject* go = GameObject::Create("Cam Transitions");
        go->SetActive(false);
        handler = go->AddComponent<CamTransitionHandler>();
        handler->cameraMode = mode;
        return handler;
    }
    // Call this after every field of the handler is set, since the start-up switches act on what
    // is wired at this moment.
    void Activate() { handler->gameObject()->SetActive(true); }

    // Also sets mainCamera, which Shown reads. MakeStandard leaves that pointer alone, as its
    // cameras are mostly targets to move to.
    CameraBrain* MakeBrain() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        mainCamera = go->AddComponent<engine::Camera>();
        return go->AddComponent<CameraBrain>();
    }
    VirtualCamera* MakeVirtual(const std::string& name, glm::vec3 position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<VirtualCamera>();
    }
    engine::Camera* MakeStandard(const std::string& name, glm::vec3 position, glm::vec3 euler) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<engine::Camera>();
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(kFrame);
    }
    glm::vec3 Shown() const { return mainCamera->transform()->position(); }

    engine::Runtime runtime;
    CamTransitionHandler* handler = nullptr;
    engine::Camera* mainCamera = nullptr;
};

class VirtualMode : public CamTransitionTest {
protected:
    // Close is listed twice, with the wanted camera last. The two lie 50 units apart in x, so
    // choosing the first would show in the position as well as in the active flags.
    void SetUp() override {
        runtime.input().SetScreenSize(540, 960);
        CameraBrain* brain = MakeBrain();
        board = MakeVirtual("Board", {0, 0, -20});
        close = MakeVirtual("Close", {0, 0, -8});
        other = MakeVirtual("Close (old)", {50, 0, -8});
        MakeHandler(CameraMode::Virtual);
        handler->SetCameraBrain(brain);
        handler->defaultVirtualCam = board;
        handler->allVirtualCameras = {{"Board", board}, {"Close", other}, {"Close", close}};
        Activate();
        // One frame lets the brain show the board, so each test starts from a settled view at z
        // -20.
        Steps(1);
    }
    VirtualCamera* board = nullptr;
    VirtualCamera* close = nullptr;
    VirtualCamera* other = nullptr;
};

TEST_F(VirtualMode, AtStartOnlyTheDefaultCameraIsOnAndShown) {
    EXPECT_TRUE(board->gameObject()->activeSelf());
    EXPECT_FALSE(close->gameObject()->activeSelf());
    EXPECT_FALSE(other->gameObject()->activeSelf());
    EXPECT_EQ(handler->currentVirtualCam, board);
    EXPECT_EQ(Shown(), glm::vec3(0, 0, -20));
}

TEST_F(VirtualMode, ATransitionSwitchesToTheLastCameraWithThatIdAndBlends) {
    handler->CamTransitionVirtual("Close", 1.0f, BlendStyle::Linear);
    EXPECT_EQ(handler->currentVirtualCam, close);
    EXPECT_TRUE(close->gameObject()->activeSelf());
    EXPECT_FALSE(board->gameObject()->activeSelf()) << "the listed default goes off too";
    EXPECT_FALSE(other->gameObject()->activeSelf());
    // The first frame starts the blend and the next thirty carry it to half a second: 12 units
    // from -20 to -8, so 6 covered and -14 reached. A frame is worth 0.2 units, far above the
    // tolerance, so being one frame off would fail.
    Steps(1 + 30);
    EXPECT_NEAR(Shown().z, -14.0f, 1e-3f) << "halfway, linearly";
    Steps(31);  // sixty 1/60 s deltas add up to a hair under a second
    EXPECT_EQ(Shown(), glm::vec3(0, 0, -8));
    EXPECT_EQ(handler->GetVirtualCameraById("Close"), close);
    EXPECT_EQ(handler->GetVirtualCameraById("close"), nullptr) << "ids are exact";
}

// The id is resolved before anything is switched, so a failed look-up leaves both the current
// camera and its active flag as they were.
TEST_F(VirtualMode, AnUnknownIdWarnsAndChangesNothing) {
    engine::ScopedLogCapture log;
    handler->CamTransitionVirtual("Far", 1.0f, BlendStyle::Linear);
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Warning, "There is no virtual camera assign for => 'Far'"));
    EXPECT_EQ(handler->currentVirtualCam, board);
    EXPECT_TRUE(board->gameObject()->activeSelf());
}

TEST_F(VirtualMode, AnUnlistedDefaultStaysOnBesideTheTarget) {
    // The transition switches off only cameras in this list. With the board left out of it,
    // nothing turns the board off.
    handler->allVirtualCameras = {{"Close", close}};
    close->priority = 5;  // below the default: the brain keeps showing the default
    // A cut has no blend to wait for, so two frames are enough to reveal a switch if the brain
    // made one.
    handler->CamTransitionVirtual("Close", 0.5f, BlendStyle::Cut);
    EXPECT_TRUE(board->gameObject()->activeSelf());
    EXPECT_TRUE(close->gameObject()->activeSelf());
    Steps(2);
    EXPECT_EQ(Shown(), glm::vec3(0, 0, -20));
}

TEST_F(CamTransitionTest, VirtualModeWithoutABrainWarnsAndKeepsTheRealCameraOn) {
    engine::ScopedLogCapture log;
    // Wired as the main camera to show that virtual mode drops the handler's reference to it yet
    // leaves its object active, even when no brain can take over.
    engine::Camera* real = MakeStandard("Real", {0, 0, -20}, {0, 0, 0});
    MakeHandler(CameraMode::Virtual);
    handler->standardMainCamera = real;
    Activate();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "There is no VirtualCamBrain on scene! Please assign a new "
                              "VirtualCamBrain"));
    EXPECT_EQ(handler->standardMainCamera, nullptr);
    EXPECT_TRUE(real->gameObject()->activeSelf()) << "the scene still renders";
}

class StandardMode : public CamTransitionTest {
protected:
    // The brain sits on an object of its own, so switching it off leaves the main camera running.
    // That camera is never positioned and so starts at the origin, and Top is again listed twice
    // with the wanted one last.
    void SetUp() override {
        GameObject* main = GameObject::Create("Main Camera");
        mainCamera = main->AddComponent<engine::Camera>();
        brainObject = GameObject::Create("Brain");
        CameraBrain* brain = brainObject->AddComponent<CameraBrain>();
        top = MakeStandard("Top", {0, 10, 0}, {90, 0, 0});
        MakeHandler(CameraMode::Standard);
        handler->standardMainCamera = mainCamera;
        handler->SetCameraBrain(brain);
        handler->allStandardCameras = {{"Top", MakeStandard("Old Top", {9, 9, 9}, {0, 0, 0})},
                                       {"Top", top}};
        Activate();
    }
    GameObject* brainObject = nullptr;
    engine::Camera* top = nullptr;
};

TEST_F(StandardMode, AtStartTheMainCameraIsOnAndTheBrainOff) {
    EXPECT_TRUE(mainCamera->gameObject()->activeSelf());
    EXPECT_FALSE(brainObject->activeSelf());
}

TEST_F(StandardMode, TheMainCameraTweensToTheLastPoseWithThatId) {
    handler->CamTransitionStandard("Top", 1.0f, engine::tween::Ease::Linear);
    // From y 0 to 10, thirty frames reach 5. Unlike the brain's blend, the tween needs no extra
    // frame to start.
    Steps(30);  // made between frames, a tween starts in the next one
    EXPECT_NEAR(Shown().y, 5.0f, 0.01f);
    Steps(40);
    EXPECT_NEAR(glm::distance(Shown(), glm::vec3(0, 10, 0)), 0, 1e-4f);
    // Two unit vectors have a dot product of 1 only when they point the same way, so this checks
    // that the rotation arrived along with the position.
    EXPECT_NEAR(glm::dot(mainCamera->transform()->forward(), top->transform()->forward()), 1,
                1e-5f);
}

TEST_F(StandardMode, ASecondTransitionTakesOverFromThePoseReached) {
    handler->allStandardCameras.push_back({"Side", MakeStandard("Side", {10, 0, 0}, {0, 0, 0})});
    handler->CamTransitionStandard("Top", 1.0f, engine::tween::Ease::Linear);
    Steps(1 + 30);
    glm::vec3 reached = Shown();
    handler->CamTransitionStandard("Side", 1.0f, engine::tween::Ease::Linear);
    // After 31 frames y is about 5.17, which leaves some 11.3 units to Side. One frame covers a
    // sixtieth of that, about 0.19, just inside the 0.2 allowed; a restart from the origin would
    // be off by about 5.
    Steps(1);
    EXPECT_NEAR(glm::distance(Shown(), reached), 0, 0.2f) << "no jump back to the start";
    Steps(70);
    EXPECT_NEAR(glm::distance(Shown(), glm::vec3(10, 0, 0)), 0, 1e-4f) << "the first is dead";
}

TEST_F(StandardMode, AnUnknownIdOrNoMainCameraWarns) {
    engine::ScopedLogCapture log;
    handler->CamTransitionStandard("Side", 1.0f, engine::tween::Ease::Linear);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "There is no standard camera assign for => 'Side'"));
    // Clears only the handler's reference. The fixture's own pointer still reaches the camera, so
    // Shown works below.
    handler->standardMainCamera.Reset();
    handler->CamTransitionStandard("Top", 1.0f, engine::tween::Ease::Linear);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "There is no standard main camera! Please assign a new standard "
                              "Main Camera."));
    // Time for a tween to show itself, had either refused call started one.
    Steps(5);
    EXPECT_EQ(Shown(), glm::vec3(0));
}

// The trigger's own settings never choose the mode: the handler's does.
TEST_F(StandardMode, ATriggerUsesTheTweenEaseInStandardMode) {
    auto* trigger = GameObject::Create("Trigger")->AddComponent<CamTransitionTrigger>();
    trigger->camID = "Top";
    trigger->transitionTime = 1.0f;
    trigger->transitionEase = engine::tween::Ease::InQuad;
    auto* visitor = GameObject::Create("Visitor")->AddComponent<engine::BoxCollider>();
    // Called directly, so no physics step or overlap is needed. The trigger is given no handler
    // either and has to reach the one in the scene itself.
    trigger->OnTriggerEnter(*visitor);
    Steps(30);
    // Half time squared is 0.25, so y is 2.5; a linear ease would already be at 5.
    EXPECT_NEAR(Shown().y, 10 * 0.25f, 0.05f) << "InQuad is a quarter of the way at half time";
}

TEST_F(VirtualMode, ATriggerUsesTheBlendStyleInVirtualMode) {
    auto* trigger = GameObject::Create("Trigger")->AddComponent<CamTransitionTrigger>();
    trigger->camID = "Close";
    trigger->transitionTime = 1.0f;
    // Set to a value that would show if it were used: linear would put the camera at -14 at half
    // time, where HardIn, half cubed, gives -18.5.
    trigger->transitionEase = engine::tween::Ease::Linear;
    trigger->virtualTransitionEase = BlendStyle::HardIn;
    auto* visitor = GameObject::Create("Visitor")->AddComponent<engine::BoxCollider>();
    trigger->OnTriggerEnter(*visitor);
    Steps(1 + 30);
    EXPECT_NEAR(Shown().z, -20 + 12 * 0.125f, 1e-3f) << "HardIn is an eighth at half time";
}

}  // namespace
}  // namespace VellmarkPackages::CameraTransition
