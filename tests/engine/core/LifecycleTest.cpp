/*
 * Pins down when a behaviour's callbacks run and in what order, from Awake through Start and the
 * updates to OnDestroy. Recorder components append callback names to a shared journal, prefixed
 * with their own name if they have one, and the tests compare it with an exact sequence. Nothing
 * advances by itself: each Step call is one frame, while activation, enabling and DestroyImmediate
 * take effect inside the call. Other tests count frames to check delayed destruction and fixed
 * steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/Recorder.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;
using engine::testing::Recorder;
using ::testing::ElementsAre;

namespace {

// Frame counts in the tests below are worked out from this length, so changing it shifts their
// expected results.
constexpr float kDt = 1.0f / 60.0f;

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
    Runtime runtime;
};

TEST_F(LifecycleTest, AddingToActiveObjectAwakesAndEnablesAtOnceAndStartsNextFrame) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&journal);
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable"));
    r->recordUpdates = true;
    runtime.Step(kDt);
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    // The child gets its component first, yet the parent is expected to wake first: the order
    // follows the hierarchy, not the order of adding.
    child->AddComponent<Recorder>(&journal, "child");
    parent->AddComponent<Recorder>(&journal, "parent");
    runtime.Step(kDt);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_THAT(journal,
                ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"));
    parent->SetActive(false);
    EXPECT_THAT(journal, ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake",
                                     "child.OnEnable", "parent.OnDisable", "child.OnDisable"));
}

TEST_F(LifecycleTest, ChildOwnFlagKeepsItInactiveUnderActiveParent) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    child->SetActive(false);
    child->AddComponent<Recorder>(&journal);
    // Switching the parent off and on sends an activation down the tree, which must stop at the
    // child's own inactive flag.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, StartWaitsWhileDisabledAndRunsOnce) {
    GameObject* go = GameObject::Create();
    auto* r = go->AddComponent<Recorder>(&journal);
    r->SetEnabled(false);
    // Two frames pass while disabled, with neither Start nor Update. The first frame after
    // enabling runs both, and the second toggle brings OnDisable and OnEnable but no further
    // Start, so two updates are counted in total.
    runtime.Step(kDt);
    runtime.Step(kDt);
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "OnDisable"));
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    runtime.Step(kDt);
    r->SetEnabled(false);
    r->SetEnabled(true);
    runtime.Step(kDt);
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "OnDisable", "OnEnable", "Start",
                                     "OnDisable", "OnEnable"));
    EXPECT_EQ(r->updates, 2);
}

// A behaviour that creates another during its Update: the newcomer starts next frame.
class Spawner : public engine::Behaviour {
public:
    explicit Spawner(std::vector<std::string>* journal) : journal_(journal) {}
    void Update() override {
        // Without this guard each frame would add another recorder and the expected journal would
        // no longer match.
        if (spawned) return;
        spawned = GameObject::Create("spawned")->AddComponent<Recorder>(journal_, "new");
        spawned->recordUpdates = true;
    }
    Recorder* spawned = nullptr;

private:
    std::vector<std::string>* journal_;
};

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartInTheNextFrame) {
    auto* spawner = GameObject::Create()->AddComponent<Spawner>(&journal);
    runtime.Step(kDt);  // spawner starts and spawns
    // Awake and OnEnable ran inside the spawner's Update, but the same frame gives the newcomer no
    // Start, Update or LateUpdate.
    EXPECT_THAT(journal, ElementsAre("new.Awake", "new.OnEnable"));
    runtime.Step(kDt);
    EXPECT_THAT(journal, ElementsAre("new.Awake", "new.OnEnable", "new.Start", "new.Update",
                                     "new.LateUpdate"));
    EXPECT_NE(spawner->spawned, nullptr);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesTurnToNone) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    auto* pr = parent->AddComponent<Recorder>(&journal, "parent");
    child->AddComponent<Recorder>(&journal, "child");
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Recorder> recorderRef(pr);
    runtime.Step(kDt);
    // Drops the Awake, OnEnable and Start entries so that only the teardown is compared.
    journal.clear();

    engine::Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the end of the frame
    EXPECT_TRUE(journal.empty());
    runtime.Step(kDt);
    // The whole subtree is disabled, parent first, before any OnDestroy runs.
    EXPECT_THAT(journal, ElementsAre("parent.OnDisable", "child.OnDisable", "parent.OnDestroy",
                                     "child.OnDestroy"));
    EXPECT_TRUE(parentRef == nullptr);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_FALSE(recorderRef);
    // Using a handle to a destroyed component throws instead of reaching freed memory.
    EXPECT_THROW(recorderRef->Ping(), engine::MissingReferenceError);
    EXPECT_TRUE(runtime.scenes().GetActiveScene().roots().empty());
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForGameTime) {
    GameObject* go = GameObject::Create();
    Ref<GameObject> ref(go);
    engine::Destroy(go, 0.5f);
    // 29 frames make about 0.483 s, short of the 0.5 s delay. Two more reach about 0.517 s; the
    // 30th alone would land on the limit, where float rounding could decide either way.
    for (int i = 0; i < 29; ++i)
        runtime.Step(kDt);
    EXPECT_TRUE(ref);
    runtime.Step(kDt);
    runtime.Step(kDt);
    EXPECT_FALSE(ref);
}

// A destroy asked for by an OnDestroy waits for the next frame's end, and the timed ones still
// waiting are kept beside it, frame after frame as the end of frame's lists are reused.
class DestroysOnDestroy : public engine::Behaviour {
public:
    void OnDestroy() override {
        // The handle may have turned to none already, so it is tested before Get.
        if (next) engine::Destroy(next.Get());
    }
    Ref<GameObject> next;
};

TEST_F(LifecycleTest, DestroysAskedForWhileDestroyingWaitBesideTheTimedOnes) {
    GameObject* last = GameObject::Create("last");
    // lastRef is taken before the loop reassigns last, so it keeps following the far end of the
    // chain.
    Ref<GameObject> lastRef(last), first, timed(GameObject::Create("timed"));
    for (int i = 0; i < 3; ++i) {
        GameObject* link = GameObject::Create("link");
        // Each new link points at the one made before it. Destroying the third link therefore
        // releases one object per frame: third, second, first, then the original.
        link->AddComponent<DestroysOnDestroy>()->next = last;
        last = link;
    }
    first = Ref<GameObject>(last);
    // At 60 frames a second this is 7.5 frames, so the object survives the seventh and goes at the
    // eighth, with no dependence on rounding.
    engine::Destroy(timed.Get(), 0.125f);
    engine::Destroy(first.Get());
    std::vector<bool> alive;
    for (int i = 0; i < 8; ++i) {
        runtime.Step(kDt);
        // Each frame adds two entries, the chain's end first and the timed object second.
        alive.push_back(static_cast<bool>(lastRef));
        alive.push_back(static_cast<bool>(timed));
    }
    EXPECT_FALSE(first);
    // The chain's end goes at the fourth frame's end, the timed object at the eighth's.
    EXPECT_THAT(alive, ElementsAre(true, true, true, true, true, true, false, true, false, true,
                                   false, true, false, true, false, false));
}

TEST_F(LifecycleTest, OnDestroyRunsOnlyIfAwakeRan) {
    GameObject* go = GameObject::Create();
    go->SetActive(false);
    go->AddComponent<Recorder>(&journal);
    // Acts without a Step. The object was never active, so Awake never ran and neither OnDisable
    // nor OnDestroy may appear.
    engine::DestroyImmediate(go);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create();
    auto* r = go->AddComponent<Recorder>(&journal);
    engine::Destroy(r);
    runtime.Step(kDt);  // it still starts: destruction waits for the end of the frame
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"));
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(runtime.UpdateCount(), 0u);
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndOthersStillRun) {
    struct Thrower : engine::Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    engine::ScopedLogCapture log;
    GameObject::Create()->AddComponent<Thrower>();
    auto* r = GameObject::Create()->AddComponent<Recorder>(&journal);
    // An exception escaping from Step would fail the test here, so it has to be caught per
    // behaviour.
    runtime.Step(kDt);
    EXPECT_EQ(r->updates, 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    auto* r = GameObject::Create()->AddComponent<Recorder>(&journal);
    runtime.Step(kDt);  // Start happens after this frame's fixed steps
    for (int i = 0; i < 60; ++i)
        runtime.Step(kDt);
    // 60 frames of 1/60 s hold 50 steps of 0.02 s. Even with the first frame's time carried over,
    // 61/60 s gives 50.8, still 50 whole steps.
    EXPECT_EQ(r->fixedUpdates, 50);  // one second at 0.02 s
    // At scale zero no game time passes, so frames go on without fixed steps.
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i)
        runtime.Step(kDt);
    EXPECT_EQ(r->fixedUpdates, 50);
}

TEST_F(LifecycleTest, QuitCallsOnApplicationQuitBeforeDestroying) {
    GameObject::Create()->AddComponent<Recorder>(&journal);
    runtime.Step(kDt);
    journal.clear();
    runtime.Quit();
    // Quit does all of this without another Step, and the component is still enabled when
    // OnApplicationQuit reaches it.
    EXPECT_THAT(journal, ElementsAre("OnApplicationQuit", "OnDisable", "OnDestroy"));
}

}  // namespace
