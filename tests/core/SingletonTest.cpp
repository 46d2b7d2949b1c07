/*
 * Checks how the singleton bases find, create, cache and drop their instance, and how the manager
 * base announces state. The fixture makes a runtime with scene 0 loaded, and each accessor call
 * then works against that runtime's active scene. An instance already placed there is reused;
 * otherwise the accessor makes a named object. Destruction and scene loads are checked after a
 * step, so those tests act, step a frame and only then look.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/DontDestroyOnLoad.h"
#include "core/ManagerBase.h"
#include "core/PersistentSingleton.h"
#include "core/Singleton.h"

using engine::GameObject;
using engine::Runtime;

// Counts its Awake calls, so a test can tell that creation ran once and ran inside the accessor.
class SFXManager : public Vellmark::Core::Singleton<SFXManager> {
public:
    void Awake() override { ++awakes; }
    int awakes = 0;
};

namespace Managers {
class GameManager : public ManagerBase<GameManager, GameState> {};
class UIManager : public ManagerBase<UIManager, UIState> {};
}  // namespace Managers

class KeptService : public Vellmark::Core::PersistentSingleton<KeptService> {};

namespace {

constexpr float kDt = 1.0f / 60.0f;

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        // Two scenes are registered because the load tests leave scene 0 for scene 1; only index 0
        // is loaded here.
        runtime.scenes().AddToBuild("A", nullptr);
        runtime.scenes().AddToBuild("B", nullptr);
        runtime.scenes().LoadSceneNow(0);
    }
    Runtime runtime;
};

TEST_F(SingletonTest, FirstAccessCreatesANamedObjectOnceAndLaterAccessesReuseIt) {
    SFXManager& first = SFXManager::I();
    EXPECT_EQ(first.name(), "SFXManager (Singleton)");
    EXPECT_EQ(first.awakes, 1);  // creation code ran while the accessor made it
    EXPECT_EQ(&SFXManager::I(), &first);
    // One root shows that the repeated accesses above made no second object. The next line adds
    // another root, so this count has to come first.
    EXPECT_EQ(runtime.scenes().GetActiveScene().roots().size(), 1u);
    EXPECT_EQ(Managers::GameManager::I().name(), "Managers.GameManager (Singleton)");
}

TEST_F(SingletonTest, PlacedInstanceIsFoundAndKeepsItsName) {
    SFXManager* placed = GameObject::Create("Audio")->AddComponent<SFXManager>();
    EXPECT_EQ(&SFXManager::I(), placed);
    EXPECT_EQ(placed->name(), "Audio");
    EXPECT_EQ(runtime.scenes().GetActiveScene().roots().size(), 1u);
}

TEST_F(SingletonTest, InactiveInstanceIsNotFoundSoASecondOneIsMade) {
    GameObject* off = GameObject::Create("off");
    SFXManager* placed = off->AddComponent<SFXManager>();
    // The object still exists here, merely inactive, so the accessor's search passes it by and
    // creates a new one.
    off->SetActive(false);
    EXPECT_NE(&SFXManager::I(), placed);
}

TEST_F(SingletonTest, DuplicatesLiveOnAndTheOtherIsFoundAfterTheCachedOneGoes) {
    SFXManager* a = GameObject::Create("a")->AddComponent<SFXManager>();
    SFXManager* b = GameObject::Create("b")->AddComponent<SFXManager>();
    EXPECT_EQ(&SFXManager::I(), a);
    // A frame with both instances alive gives neither a reason to go: the accessor still answers
    // with the one it cached first.
    runtime.Step(kDt);
    EXPECT_EQ(&SFXManager::I(), a);
    engine::Destroy(a->gameObject());
    runtime.Step(kDt);
    EXPECT_EQ(&SFXManager::I(), b);
}

TEST_F(SingletonTest, SceneLoadDestroysAPlainSingletonButNotAPersistentOne) {
    // Refs are used instead of raw pointers because they turn false once their object is
    // destroyed, which is what the checks after the load read.
    engine::Ref<SFXManager> plain(&SFXManager::I());
    engine::Ref<KeptService> kept(&KeptService::I());
    runtime.scenes().LoadScene(1);
    runtime.Step(kDt);
    EXPECT_FALSE(plain);
    EXPECT_TRUE(kept);
    EXPECT_EQ(&KeptService::I(), kept.Get());
    EXPECT_NE(&SFXManager::I(), nullptr);  // made again on the next access
}

TEST_F(SingletonTest, DontDestroyOnLoadBehaviourKeepsItsObject) {
    GameObject* go = GameObject::Create("keeper");
    go->AddComponent<Vellmark::Core::DontDestroyOnLoad>();
    GameObject* other = GameObject::Create("other");
    other->AddComponent<::DontDestroyOnLoad>();
    engine::Ref<GameObject> a(go), b(other);
    runtime.scenes().LoadScene(1);
    runtime.Step(kDt);
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
}

TEST(SingletonRuntimeTest, EachRuntimeStartsWithAnEmptyCache) {
    SFXManager* first;
    {
        Runtime runtime;
        // Fills the cache inside the first runtime. If that entry outlived the runtime, the access
        // below would return it instead of the component placed in the second one.
        first = &SFXManager::I();
        (void)first;
    }
    Runtime runtime;
    SFXManager* placed = GameObject::Create("fresh")->AddComponent<SFXManager>();
    EXPECT_EQ(&SFXManager::I(), placed);
}

TEST_F(SingletonTest, SetStateAnnouncesEveryTimeAndDirectWritesDoNot) {
    using Managers::GameManager;
    using Managers::GameState;
    int heard = 0;
    // Starts at a value other than Init, so the first check on it can pass only if the listener
    // really ran.
    GameState seen = GameState::Finished;
    int token = 0;
    auto listener = engine::Delegate<>::FromLambda(
        [&] {
            ++heard;
            seen = GameManager::I().State();
        },
        &token);
    GameManager::OnStateChange.AddListener(listener);
    GameManager::I().SetState(GameState::Init);  // same as the initial state: still announced
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(seen, GameState::Init);
    GameManager::I().SetState(GameState::Playıng);
    EXPECT_EQ(seen, GameState::Playıng);  // stored before the announcement
    // This overload writes the state without telling the listeners: the count stays at 2, one for
    // Init and one for the second SetState.
    GameManager::I().State(GameState::Finished);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(GameManager::I().State(), GameState::Finished);

    // Each manager class has its own list.
    Managers::UIManager::I().SetState(Managers::UIState::Won);
    EXPECT_EQ(heard, 2);
    // The list belongs to the class and not to this test, while the lambda holds references to
    // locals, so it must be taken off before they go.
    GameManager::OnStateChange.RemoveListener(listener);
}

}  // namespace
