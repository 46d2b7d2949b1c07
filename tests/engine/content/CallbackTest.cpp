// Editor-bound callbacks: entries from files call registered methods by name, with the
// invocation's argument or a constant, before the listeners added from code.
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Runtime.h"
#include "tests/engine/content/TestTypes.h"

using namespace engine;
using namespace engine::content;
using contenttest::Checker;
using contenttest::Counter;
using contenttest::TempContent;
using contenttest::Tile;

namespace {

// Builds one small object tree from JSON text and fires its callbacks, then checks what the bound
// methods did to Tile and Counter. SetUp writes kWired to a temporary folder, loads it as a
// Template and instantiates it, so tests start from a fresh tree and a total of zero. Two lists
// hang on Counter: onFire is invoked without an argument, so entries whose method needs a value
// carry a constant, while onCount passes an int. The last test leaves the lists aside and drives a
// single PersistentCall by hand.
const char* kWired = R"({"kind": "template", "objects": [{"name": "Root", "children": [
  {"id": "tile", "name": "Tile", "components": [{"type": "Tile"}]},
  {"id": "checker", "name": "Checker", "components": [{"type": "Checker", "OnHitEvent": [
     {"target": {"ref": "tile", "component": "Tile"}, "method": "AddBlockerTile"}]}]},
  {"id": "panel", "name": "Panel"},
  {"id": "counter", "name": "Counter", "components": [{"type": "Counter",
     "onFire": [
       {"target": {"ref": "counter", "component": "Counter"}, "method": "Add", "argument": 3},
       {"target": {"ref": "counter", "component": "Counter"}, "method": "SetAmount", "argument": 2},
       {"target": {"ref": "counter", "component": "Counter"}, "method": "SetText", "argument": "hi"},
       {"target": {"ref": "counter", "component": "Counter"}, "method": "Ping"},
       {"target": {"ref": "counter", "component": "Counter"}, "method": "Pick",
        "argument": {"ref": "panel"}},
       {"target": {"ref": "panel"}, "method": "SetActive", "argument": false}],
     "onCount": [
       {"target": {"ref": "counter", "component": "Counter"}, "method": "Add"},
       {"target": {"ref": "counter", "component": "Counter"}, "method": "Add", "argument": 100}]}]}]}]})";

class CallbackTest : public ::testing::Test {
protected:
    // The file has to be on disk before Load. A failed load stops here with the first error,
    // because the tests dereference root without checking it.
    void SetUp() override {
        files.Write("Wired.json", kWired);
        std::vector<Error> errors;
        auto wired = db.Load<Template>("Wired.json", errors);
        ASSERT_TRUE(wired) << errors[0].ToString();
        root = Instantiate(*wired);
    }
    GameObject* Child(const char* name) { return root->transform()->Find(name)->gameObject(); }

    // Declaration order matters: db is constructed from files.root(), so files must come first,
    // and it is also destroyed last, after the database and the runtime.
    TempContent files;
    Runtime runtime;
    AssetDatabase db{files.root()};
    GameObject* root = nullptr;
};

TEST_F(CallbackTest, MethodGetsTheInvocationsArgument) {
    auto* tile = Child("Tile")->GetComponent<Tile>();
    Tile* hit = GameObject::Create("Hit")->AddComponent<Tile>();
    // The entry in the file has no argument of its own, so the tile given to Invoke is what
    // AddBlockerTile receives.
    Child("Checker")->GetComponent<Checker>()->OnHitEvent.Invoke(hit);
    ASSERT_EQ(tile->blockers.size(), 1u);
    EXPECT_EQ(tile->blockers[0].Get(), hit);
}

TEST_F(CallbackTest, ConstantsOfEveryKindAndAGameObjectTarget) {
    auto* counter = Child("Counter")->GetComponent<Counter>();
    counter->onFire.Invoke();
    // Add(3) gives 3 and Ping brings it to 4, so Ping adds one although its entry names no
    // argument.
    EXPECT_EQ(counter->total, 4);  // Add(3) then Ping()
    EXPECT_FLOAT_EQ(counter->amount, 2.0f);
    EXPECT_EQ(counter->text, "hi");
    EXPECT_EQ(counter->object, Child("Panel"));
    EXPECT_FALSE(Child("Panel")->activeSelf());
}

TEST_F(CallbackTest, ConstantWinsOverTheDynamicArgument) {
    auto* counter = Child("Counter")->GetComponent<Counter>();
    // The first entry has no constant and adds the passed 5, the second ignores the 5 and adds its
    // own 100.
    counter->onCount.Invoke(5);
    EXPECT_EQ(counter->total, 105);
}

TEST_F(CallbackTest, PersistentEntriesRunBeforeRuntimeListeners) {
    auto* counter = Child("Counter")->GetComponent<Counter>();
    // Starting at -1 tells a listener that was not called apart from one that ran while total was
    // still 0.
    int seen = -1;
    counter->onCount.AddListener(
        Delegate<int>::FromLambda([&](int) { seen = counter->total; }, &seen));
    counter->onCount.Invoke(1);
    // The listener reads the total after both file entries have run: 1 + 100. Had it run first it
    // would have seen 0.
    EXPECT_EQ(seen, 101);
}

// Copies of a template take their lists from one decoded list: a listener added from code
// to one list must never come along.
TEST_F(CallbackTest, ACopiedListTakesTheEntriesButNotTheListenersAddedFromCode) {
    auto* counter = Child("Counter")->GetComponent<Counter>();
    int heardBySource = 0, heardByCopy = 0;
    CallbackList<int> source;
    // Only the file entries are taken over. They still target the same counter, so running any
    // copy of them shows in its total.
    source.persistentCalls() = counter->onCount.persistentCalls();
    source.AddListener(Delegate<int>::FromLambda([&](int) { ++heardBySource; }, &heardBySource));
    CallbackList<int> assigned;
    assigned.AddListener(Delegate<int>::FromLambda([&](int) { ++heardByCopy; }, &heardByCopy));
    // Assignment replaces the entries but leaves the listener that assigned already had, hence one
    // listener below, while the newly constructed list has none.
    assigned = source;
    CallbackList<int> constructed(source);
    EXPECT_EQ(assigned.persistentCalls().size(), 2u);
    EXPECT_EQ(constructed.persistentCalls().size(), 2u);
    EXPECT_EQ(assigned.runtimeListenerCount(), 1u);
    EXPECT_EQ(constructed.runtimeListenerCount(), 0u);
    assigned.Invoke(1);
    constructed.Invoke(1);
    EXPECT_EQ(heardBySource, 0);
    EXPECT_EQ(heardByCopy, 1);
    EXPECT_EQ(counter->total, 2 * 101);  // both copies' entries ran
}

TEST_F(CallbackTest, DestroyedTargetIsSkipped) {
    Tile* hit = GameObject::Create("Hit")->AddComponent<Tile>();
    // The target must be gone before Invoke, so that the entry holds a reference to a dead object.
    // The tile passed as argument lives outside this tree and survives.
    DestroyImmediate(Child("Tile"));
    Child("Checker")->GetComponent<Checker>()->OnHitEvent.Invoke(hit);  // no crash, no call
    SUCCEED();
}

// A call remembers the method it found; a new method name or a target of another type must
// still find its own.
TEST_F(CallbackTest, ACallFollowsItsMethodAndTargetWhenTheyChange) {
    auto* counter = Child("Counter")->GetComponent<Counter>();
    auto* tile = Child("Tile")->GetComponent<Tile>();
    PersistentCall call;
    call.target = Ref<Object>(counter);
    call.method = "Add";
    InvokePersistent(call, MethodArg(3));
    // The second invocation may use the remembered method, and must still pass the new argument: 3
    // + 4 = 7.
    InvokePersistent(call, MethodArg(4));
    EXPECT_EQ(counter->total, 7);

    // The same call object is kept on purpose, since a fresh one would have nothing remembered. A
    // stale Add would show as a changed total.
    call.method = "SetAmount";
    InvokePersistent(call, MethodArg(2.5f));
    EXPECT_EQ(counter->total, 7);
    EXPECT_FLOAT_EQ(counter->amount, 2.5f);

    Tile* hit = GameObject::Create("Hit")->AddComponent<Tile>();
    call.target = Ref<Object>(tile);
    call.method = "AddBlockerTile";
    InvokePersistent(call, MethodArg(static_cast<Object*>(hit)));
    ASSERT_EQ(tile->blockers.size(), 1u);
    EXPECT_EQ(tile->blockers[0].Get(), hit);

    // The method name stays AddBlockerTile while the target's type changes, so reusing the
    // remembered method would call Tile code on a Counter.
    call.target = Ref<Object>(counter);  // Counter has no such method: nothing is called
    InvokePersistent(call, MethodArg(static_cast<Object*>(hit)));
    EXPECT_EQ(counter->total, 7);
    EXPECT_EQ(tile->blockers.size(), 1u);
}

}  // namespace
