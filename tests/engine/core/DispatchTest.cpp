// Update, LateUpdate and FixedUpdate reach only the behaviours whose class overrides them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/OverriddenCalls.h"
#include "engine/core/Runtime.h"

using engine::Behaviour;
using engine::GameObject;
using engine::Runtime;
using ::testing::ElementsAre;

namespace {

// One frame at 60 frames a second.
constexpr float kDt = 1.0f / 60.0f;

struct Nothing : Behaviour {};
struct OnlyLate : Behaviour {
    void LateUpdate() override {}
};
struct OnlyFixed : Behaviour {
    void FixedUpdate() override {}
};
struct Updater : Behaviour {
    void Update() override {}
};
// Overrides nothing itself, so comparing it with its direct base alone would miss the Update it
// inherits.
struct ThroughBase : Updater {};  // inherits its base's override
class Hidden : public Behaviour {
    void Update() override {}  // private: still an override
};
struct Contacts : Behaviour {
    void OnTriggerStay(engine::Collider&) override {}
    void OnCollisionExit2D(const engine::Collision2D&) override {}
};

TEST(OverriddenCallsTest, FindsTheCallsAClassOrABaseOverrides) {
    using engine::OverriddenCalls;
    // The result is a set of bits, one for each call: 0 for a class that overrides none, and
    // several joined with | as for Contacts.
    EXPECT_EQ(OverriddenCalls<Nothing>(), 0u);
    EXPECT_EQ(OverriddenCalls<OnlyLate>(), engine::kCallLateUpdate);
    EXPECT_EQ(OverriddenCalls<OnlyFixed>(), engine::kCallFixedUpdate);
    EXPECT_EQ(OverriddenCalls<ThroughBase>(), engine::kCallUpdate);
    EXPECT_EQ(OverriddenCalls<Hidden>(), engine::kCallUpdate);
    EXPECT_EQ(OverriddenCalls<Contacts>(), engine::kCallTriggerStay | engine::kCallCollisionExit2D);
}

class DispatchTest : public ::testing::Test {
protected:
    Runtime runtime;
};

TEST_F(DispatchTest, EachPassHoldsOnlyItsOverriders) {
    struct Case {
        // AddComponent needs its type at compile time, so each row carries a function that adds
        // its own; a lambda without captures converts to this pointer.
        Behaviour* (*add)(GameObject&);
        size_t update, late, fixed;
    };
    const Case cases[] = {
        {[](GameObject& o) -> Behaviour* { return o.AddComponent<Nothing>(); }, 0, 0, 0},
        {[](GameObject& o) -> Behaviour* { return o.AddComponent<OnlyLate>(); }, 0, 1, 0},
        {[](GameObject& o) -> Behaviour* { return o.AddComponent<OnlyFixed>(); }, 0, 0, 1},
        {[](GameObject& o) -> Behaviour* { return o.AddComponent<ThroughBase>(); }, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // A runtime of its own for each row, so counts start at zero. Create takes no runtime, yet
        // the object lands in this one although the fixture's is alive too.
        Runtime fresh;
        Behaviour* b = c.add(*GameObject::Create());
        fresh.Step(kDt);
        ASSERT_TRUE(b->started());
        // UpdateCount is 1 even for Nothing, while CallCount looks at one kind of call and is 0
        // there.
        EXPECT_EQ(fresh.UpdateCount(), 1u);
        EXPECT_EQ(fresh.CallCount(engine::kCallUpdate), c.update);
        EXPECT_EQ(fresh.CallCount(engine::kCallLateUpdate), c.late);
        EXPECT_EQ(fresh.CallCount(engine::kCallFixedUpdate), c.fixed);
        // The counts drop at once, with no Step in between.
        b->SetEnabled(false);
        EXPECT_EQ(fresh.CallCount(engine::kCallLateUpdate), 0u);
        EXPECT_EQ(fresh.CallCount(engine::kCallFixedUpdate), 0u);
    }
}

// Writes its Update and LateUpdate calls, and runs an action in its Update.
class Actor : public Behaviour {
public:
    // The journal is borrowed, so no Step may run on an Actor once the vector is gone.
    Actor(std::vector<std::string>* journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    void Update() override {
        // Written before the action runs, so an Update that throws still leaves its line.
        journal_->push_back(label_ + ".Update");
        if (action) action();
    }
    void LateUpdate() override { journal_->push_back(label_ + ".LateUpdate"); }
    std::function<void()> action;

private:
    std::vector<std::string>* journal_;
    std::string label_;
};

TEST_F(DispatchTest, DisablingEnablingAndDestroyingDuringAFrameKeepTheirMeaning) {
    std::vector<std::string> journal;
    auto* a = GameObject::Create()->AddComponent<Actor>(&journal, "a");
    auto* b = GameObject::Create()->AddComponent<Actor>(&journal, "b");
    auto* c = GameObject::Create()->AddComponent<Actor>(&journal, "c");
    // A first frame gets all three started; clearing the journal then leaves only the frames under
    // test.
    runtime.Step(kDt);
    journal.clear();

    // a turns b off (it misses this frame) and c is destroyed (it still runs this frame).
    a->action = [&] {
        // Actors run in the order they were made, so a acts before b's turn has come. That is why
        // b loses both calls of this very frame, while c keeps both and is gone in the next.
        b->SetEnabled(false);
        engine::Destroy(c->gameObject());
    };
    runtime.Step(kDt);
    EXPECT_THAT(journal, ElementsAre("a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"));
    journal.clear();

    // b, back on during Update, waits for the next Update but gets this frame's LateUpdate.
    a->action = [&] { b->SetEnabled(true); };
    // The Update pass is under way when b returns and does not take it in; LateUpdate begins
    // afterwards and does. The journal thus shows b.LateUpdate without b.Update.
    runtime.Step(kDt);
    EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate", "b.LateUpdate"));
    journal.clear();

    a->action = nullptr;
    runtime.Step(kDt);
    EXPECT_THAT(journal, ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
    // Two are left, a and b; the destroyed c no longer counts.
    EXPECT_EQ(runtime.CallCount(engine::kCallUpdate), 2u);
}

TEST_F(DispatchTest, AThrowInTheMiddleOfAPassIsLoggedAndTheRestRun) {
    std::vector<std::string> journal;
    auto* a = GameObject::Create("a")->AddComponent<Actor>(&journal, "a");
    auto* b = GameObject::Create("b")->AddComponent<Actor>(&journal, "b");
    GameObject::Create("c")->AddComponent<Actor>(&journal, "c");
    runtime.Step(kDt);
    journal.clear();
    // Two throws in a row show that the pass goes on after each failure, not just after one. Only
    // Update throws, so a and b still get their LateUpdate in the same frame.
    a->action = [] { throw std::runtime_error("first"); };
    b->action = [] { throw std::runtime_error("second"); };
    engine::ScopedLogCapture log;
    runtime.Step(kDt);
    EXPECT_THAT(journal, ElementsAre("a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                     "b.LateUpdate", "c.LateUpdate"));
    // The log names the object, which is why Create is given names here.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "on 'a' failed: first"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "on 'b' failed: second"));
}

}  // namespace
