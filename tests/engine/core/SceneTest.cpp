/*
 * Checks how scenes are loaded, switched, searched and torn down by stepping a real Runtime and
 * looking at what is left after each frame. The fixture registers two scenes, Boot at build index
 * 0 and Game at index 1, and starts with Boot active. Recorder components append their callbacks
 * to one shared journal, so a test can compare the exact order of teardown and start-up. LoadScene
 * and LoadSceneAsync take effect in a later Step, so the tests ask for a load, step, and only then
 * look for the new scene. Ref handles tell whether an object outlived the switch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/Recorder.h"

using engine::GameObject;
using engine::Ref;
using engine::testing::Recorder;
using ::testing::ElementsAre;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        auto& scenes = runtime.scenes();
        // Build indices follow the order of these calls: Boot becomes 0 and Game becomes 1, which
        // the numbers passed to the load calls rely on. The builders capture the fixture, so the
        // recorders they make write to its journal.
        scenes.AddToBuild("Boot", [this](engine::Scene&) {
            GameObject::Create("boot")->AddComponent<Recorder>(&journal, "boot");
        });
        scenes.AddToBuild("Game", [this](engine::Scene&) {
            GameObject::Create("game")->AddComponent<Recorder>(&journal, "game");
        });
        scenes.LoadSceneNow(0);
    }
    // Members are destroyed in reverse order of declaration, so this has to stay above the
    // runtime.
    std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
    engine::Runtime runtime;
};

TEST_F(SceneTest, LoadSwitchesAtEndOfFrameAndKeepsSurvivors) {
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Recorder>(&journal, "keeper");
    engine::DontDestroyOnLoad(keeper);
    // The Ref turns false once its object is destroyed, which a raw pointer could not show. Root 0
    // is Boot's own object because it was made before the keeper.
    Ref<GameObject> boot(runtime.scenes().GetActiveScene().roots()[0].get());
    // One frame runs before the journal is cleared, so entries from starting up do not mix with
    // those of the switch.
    runtime.Step(kDt);
    journal.clear();

    // The request alone changes nothing: Boot and its object are still there until the next Step.
    runtime.scenes().LoadScene(1);
    EXPECT_TRUE(boot);
    EXPECT_EQ(runtime.scenes().GetActiveScene().name(), "Boot");
    runtime.Step(kDt);
    EXPECT_FALSE(boot);
    EXPECT_TRUE(keeper->activeInHierarchy());
    EXPECT_EQ(runtime.scenes().GetActiveScene().name(), "Game");
    EXPECT_EQ(runtime.scenes().GetActiveScene().buildIndex(), 1);
    // The match is exact, so it shows two things: the old scene is torn down before the new one is
    // built, and the keeper was neither disabled nor destroyed on the way.
    EXPECT_THAT(journal,
                ElementsAre("boot.OnDisable", "boot.OnDestroy", "game.Awake", "game.OnEnable"));
    // The keeper carries a Recorder too, so this answer shows that the active scene's component
    // comes ahead of the survivor's.
    EXPECT_EQ(runtime.scenes().FindObjectOfType<Recorder>()->name(), "game");
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = runtime.scenes().LoadSceneAsync(1);
    op->allowSceneActivation = false;
    // Several frames show that progress is held at 0.9 and does not merely pass through it.
    for (int i = 0; i < 5; ++i)
        runtime.Step(kDt);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(runtime.scenes().GetActiveScene().name(), "Boot");
    // The held load needs just one more Step to activate once it is allowed.
    op->allowSceneActivation = true;
    runtime.Step(kDt);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(runtime.scenes().GetActiveScene().name(), "Game");
}

// The program follows a loading screen through the last background load, which the scene
// manager lets go of once it is over: done or failed, it must still be there with its outcome.
TEST_F(SceneTest, LastBackgroundLoadStaysWithItsOutcomeOnceItIsOver) {
    engine::SceneManager& scenes = runtime.scenes();
    // The constructor's LoadSceneNow does not count as a background load, so there is nothing to
    // follow yet.
    EXPECT_EQ(scenes.lastBackgroundLoad(), nullptr);
    auto op = scenes.LoadSceneAsync(1);
    EXPECT_EQ(scenes.lastBackgroundLoad(), op);
    runtime.Step(kDt);
    ASSERT_TRUE(op->isDone);
    EXPECT_EQ(scenes.lastBackgroundLoad(), op);

    engine::ScopedLogCapture log;
    // Only indices 0 and 1 were registered, so this load cannot succeed.
    auto failed = scenes.LoadSceneAsync(7);
    runtime.Step(kDt);
    ASSERT_EQ(scenes.lastBackgroundLoad(), failed);
    // A failed load also ends with isDone set, so code waiting on it is released; the error text
    // tells failure from success.
    EXPECT_TRUE(failed->isDone);
    EXPECT_THAT(failed->error, ::testing::HasSubstr("build index 7"));
}

// A scene's context is the component that set itself there, until it goes; a scene loaded
// after it starts with none.
TEST_F(SceneTest, ContextGoesWithItsComponentAndItsScene) {
    engine::Scene& boot = runtime.scenes().GetActiveScene();
    EXPECT_EQ(boot.context(), nullptr);
    GameObject* holder = GameObject::Create("context");
    auto* context = holder->AddComponent<Recorder>(&journal, "context");
    boot.SetContext(context);
    EXPECT_EQ(boot.context(), context);
    // The object goes within this call, so the context must read null without a Step in between.
    engine::DestroyImmediate(holder);
    EXPECT_EQ(boot.context(), nullptr);

    // This component is still alive when the load begins, so the null below comes from the scene
    // change. The active scene is fetched anew after the Step because the reference above belonged
    // to Boot.
    boot.SetContext(GameObject::Create("next")->AddComponent<Recorder>(&journal, "next"));
    runtime.scenes().LoadScene(1);
    runtime.Step(kDt);
    EXPECT_EQ(runtime.scenes().GetActiveScene().context(), nullptr);
}

// An object made on a named runtime lands in that runtime's active scene, not in the current
// runtime's.
TEST_F(SceneTest, CreateOnARuntimeUsesItsActiveSceneWhileAnotherIsCurrent) {
    // Constructing a second Runtime makes it the current one, which is why the unnamed Create at
    // the end lands in its scene.
    engine::Runtime later;
    later.scenes().AddToBuild("Later", [](engine::Scene&) {});
    later.scenes().LoadSceneNow(0);
    GameObject* made = GameObject::Create(runtime, "made");
    EXPECT_EQ(made->scene(), &runtime.scenes().GetActiveScene());
    EXPECT_EQ(&made->runtime(), &runtime);
    EXPECT_EQ(GameObject::Create("unnamed")->scene(), &later.scenes().GetActiveScene());
}

TEST_F(SceneTest, FindSkipsInactiveObjectsAndFindsDerivedTypes) {
    // A type local to this test, so the one object below is the only possible match.
    struct Special : Recorder {
        using Recorder::Recorder;
    };
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Special>(&journal);
    off->SetActive(false);
    EXPECT_EQ(runtime.scenes().FindObjectOfType<Special>(), nullptr);
    off->SetActive(true);
    EXPECT_EQ(runtime.scenes().FindObjectOfType<Special>()->name(), "off");
    // Boot's own Recorder and the Special, which is matched through its base class.
    EXPECT_EQ(runtime.scenes().FindObjectsOfType<Recorder>().size(), 2u);
}

// Searches remember each component type's answer: the wanted part may sit at a different place
// in each type that has it, and types that do not have it must go on answering no.
TEST_F(SceneTest, FindAnswersAsDynamicCastDoesForEveryComponentType) {
    // Not a component itself: a search for it has to cross from the component to another base of
    // the same object.
    struct Counted {
        virtual ~Counted() = default;
        int weight = 0;
    };
    struct Plain : engine::Behaviour {};
    struct Both : engine::Behaviour, Counted {};
    // The padding pushes the Counted part of Later further from the start than it is in Both, so
    // an offset learnt from one type would give a wrong pointer for the other.
    struct Padded : engine::Behaviour {
        char padding[40] = {};
    };
    struct Later : Padded, Counted {};
    GameObject* first = GameObject::Create("first");
    first->AddComponent<Plain>();
    // The conversion to Counted* adjusts the address, so the comparisons below are against the
    // Counted part and not the start of the component.
    Counted* both = first->AddComponent<Both>();
    GameObject* second = GameObject::Create("second");
    second->AddComponent<Padded>();
    Counted* later = second->AddComponent<Later>();
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Both>();
    off->SetActive(false);
    for (int pass = 0; pass < 2; ++pass) {  // the second answered from what the first learnt
        SCOPED_TRACE(pass);
        // The Both on the inactive object is left out, and matches come in the order their objects
        // were made.
        EXPECT_THAT(runtime.scenes().FindObjectsOfType<Counted>(), ElementsAre(both, later));
        EXPECT_EQ(runtime.scenes().FindObjectOfType<Counted>(), both);
        EXPECT_EQ(runtime.scenes().FindObjectOfType<Later>(), later);
        EXPECT_THAT(runtime.scenes().FindObjectsOfType<Padded>(),
                    ElementsAre(second->GetComponent<Padded>(), second->GetComponent<Later>()));
        EXPECT_EQ(runtime.scenes().FindObjectsOfType<Plain>().size(), 1u);
    }
}

TEST_F(SceneTest, UnknownBuildIndexIsAnErrorAndNothingChanges) {
    engine::ScopedLogCapture log;
    runtime.scenes().LoadScene(7);
    runtime.Step(kDt);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "build index 7"));
    EXPECT_EQ(runtime.scenes().GetActiveScene().name(), "Boot");
}

TEST_F(SceneTest, NonRootObjectsCannotBeKept) {
    engine::ScopedLogCapture log;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    engine::DontDestroyOnLoad(child);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "only works for root"));
    // The child dies with Boot, which shows that the refused call left it under its parent.
    Ref<GameObject> ref(child);
    runtime.scenes().LoadScene(1);
    runtime.Step(kDt);
    EXPECT_FALSE(ref);
}

}  // namespace
