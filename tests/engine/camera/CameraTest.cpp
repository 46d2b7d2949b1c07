/*
 * Checks which camera Camera::main() returns as cameras, tags, objects and scenes change, and how
 * a camera converts between screen and world points. Both fixtures own a Runtime, which is built
 * before their constructor bodies create any objects in it. Changes to tags and enabled states
 * show at once, while destroyed objects and scene loads take effect in Runtime::Step.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using engine::Camera;
using engine::GameObject;

namespace {

// Compares each axis by itself, so eps bounds the error per component and not the distance.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A tagged camera ten units back from the origin, looking along +z at a portrait screen of 1080 by
// 1920.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        runtime.input().SetScreenSize(1080, 1920);
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
    }
    engine::Runtime runtime;
    Camera* camera;
};

TEST_F(CameraTest, MainCameraIsTheEnabledTaggedOne) {
    GameObject::Create("other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    // The untagged camera is still enabled but does not step in.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// main() reads the cameras that keep themselves registered; each way the answer can change
// must reach it.
class MainCameraTest : public ::testing::Test {
protected:
    MainCameraTest() {
        // Scenes are numbered in the order they are added: Boot is 0 and Next is 1. The second
        // builder runs only when its scene loads, and that is when next is set.
        runtime.scenes().AddToBuild("Boot", [](engine::Scene&) {});
        runtime.scenes().AddToBuild("Next", [this](engine::Scene&) {
            GameObject* go = GameObject::Create("next camera");
            go->SetTag("MainCamera");
            next = go->AddComponent<Camera>();
        });
        runtime.scenes().LoadSceneNow(0);
        // The order of creation matters: early, first, second is the search order the tests rely
        // on.
        early = GameObject::Create("early, no camera yet");
        first = Tagged("first");
        second = GameObject::Create("second")->AddComponent<Camera>();
    }
    static Camera* Tagged(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetTag("MainCamera");
        return go->AddComponent<Camera>();
    }
    engine::Runtime runtime;
    GameObject* early;
    Camera* first;
    Camera* second;  // untagged
    Camera* next = nullptr;
};

TEST_F(MainCameraTest, DisablingOrDeactivatingHandsOverAndBack) {
    // With both tagged, first wins because its object was created earlier.
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    // Deactivating the object has the same effect as disabling its camera.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(MainCameraTest, TagChangesAreSeenAtOnce) {
    second->gameObject()->SetTag("MainCamera");
    first->gameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(MainCameraTest, ADestroyedCameraStaysMainUntilTheEndOfTheFrame) {
    // Destroy is deferred, so the camera still answers until the step has finished.
    engine::Destroy(first->gameObject());
    EXPECT_EQ(Camera::main(), first);
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* later = Tagged("later");
    EXPECT_EQ(Camera::main(), later);
}

TEST_F(MainCameraTest, ANewCameraEarlierInSearchOrderWins) {
    Tagged("after first");
    EXPECT_EQ(Camera::main(), first);
    // The early object was created before first, so its camera wins although it is the newest one:
    // the order follows the objects and not the moment a camera was added.
    early->SetTag("MainCamera");
    Camera* added = early->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), added);
}

TEST_F(MainCameraTest, DepthOrdersDrawingButDoesNotChooseTheMainCamera) {
    second->gameObject()->SetTag("MainCamera");
    // The depths differ in both sign and size, yet first stays main by search order.
    second->depth = -5.0f;
    first->depth = 10.0f;
    EXPECT_EQ(Camera::main(), first);
}

TEST_F(MainCameraTest, ASceneSwitchBringsTheNewScenesCamera) {
    // Unlike LoadSceneNow in the fixture, this load waits for the next step, so the old camera is
    // still main here.
    runtime.scenes().LoadScene(1);
    EXPECT_EQ(Camera::main(), first);
    runtime.Step(1.0f / 60.0f);
    // Shows that the builder ran; otherwise a null main() would match a null next.
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Camera::main(), next);
}

TEST_F(CameraTest, ScreenCentreRayLooksAlongForward) {
    // Half of 1080 by 1920 is the centre of the screen. The ray starts on the near plane and not
    // at the camera itself.
    engine::Ray ray = camera->ScreenPointToRay({540, 960});
    ExpectNear(ray.direction, {0, 0, 1});
    EXPECT_NEAR(ray.origin.z, -10 + camera->nearClipPlane, 1e-3f);
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrip) {
    for (glm::vec3 p : {glm::vec3(1, 2, 0), glm::vec3(-3, -1, 5), glm::vec3(0.5f, 4, 2)}) {
        // The z of a screen point holds its depth, which the way back needs to pick one point
        // along the ray.
        glm::vec3 screen = camera->WorldToScreenPoint(p);
        ExpectNear(camera->ScreenToWorldPoint(screen), p);
        engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
        // The point of the ray closest to p, which equals p only if the ray passes through it. The
        // dot product is a distance because the direction has unit length.
        glm::vec3 onRay = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
        ExpectNear(onRay, p);
    }
    // Right of the screen is +x, top is +y.
    glm::vec3 right = camera->WorldToScreenPoint({1, 0, 0});
    glm::vec3 up = camera->WorldToScreenPoint({0, 1, 0});
    EXPECT_GT(right.x, 540);
    EXPECT_GT(up.y, 960);
    // The depth from the camera at z = -10 to the point at z = 0.
    EXPECT_NEAR(right.z, 10, 1e-4f);
}

TEST_F(CameraTest, OrthographicRaysAreParallel) {
    camera->orthographic = true;
    camera->orthographicSize = 8;
    engine::Ray a = camera->ScreenPointToRay({0, 0});
    engine::Ray b = camera->ScreenPointToRay({1080, 1920});
    ExpectNear(a.direction, b.direction);
    // orthographicSize is half the height of the view, so the bottom and top corners lie 2 * 8 =
    // 16 apart.
    EXPECT_NEAR(b.origin.y - a.origin.y, 16, 1e-3f);
}

}  // namespace
