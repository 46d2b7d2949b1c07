/*
 * Checks when coroutines and calls scheduled by method name run, and what ends them early.
 * Ticker's coroutines write down the frame number each time they wake, so a test can run a set
 * number of frames and compare exact values. Caller writes its id instead, which shows the order
 * of calls that fall due together. Both classes register a method so that Invoke can reach it from
 * a string.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/Recorder.h"

using engine::GameObject;
using engine::Routine;
using engine::Runtime;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class Ticker : public engine::Behaviour {
public:
    // Never finishes by itself, so when the ticks stop coming, something outside the coroutine has
    // ended it or frozen its clock.
    Routine Count(float seconds, bool realtime) {
        for (;;) {
            if (realtime) {
                co_await engine::WaitForSecondsRealtime{seconds};
            } else {
                co_await engine::WaitForSeconds{seconds};
            }
            ticks.push_back(engine::Time::frameCount());
        }
    }
    Routine Frames() {
        frames.push_back(engine::Time::frameCount());
        co_await engine::NextFrame{};
        frames.push_back(engine::Time::frameCount());
        // The condition reads the member go through this, so a test can release the wait between
        // two frames.
        co_await engine::WaitUntil{[this] { return go; }};
        frames.push_back(engine::Time::frameCount());
    }
    Routine StopsItself() {
        co_await engine::NextFrame{};
        // Called from inside the running coroutine, whose frame has to stay valid until the next
        // co_await gives control back.
        StopAllCoroutines();
        co_await engine::NextFrame{};
        // A marker that is reached only if the coroutine is resumed after it stopped itself.
        ticks.push_back(999);
    }
    void Fire() { ++fired; }

    std::vector<uint64_t> ticks;
    std::vector<uint64_t> frames;
    bool go = false;
    int fired = 0;
};
// Without this entry the string "Fire" could not be matched to the method, and Invoke would end in
// an error as it does for "Missing".
ENGINE_REGISTER_METHOD(Ticker, Fire);

// Records its turn; may cancel another's pending call and schedule one more of its own.
class Caller : public engine::Behaviour {
public:
    void Call() {
        log->push_back(id);
        if (cancels) cancels->CancelInvoke("Call");
        if (again) {
            // Cleared before scheduling, so the second call does not schedule a third.
            again = false;
            Invoke("Call", 0.0f);  // scheduled while calls run: waits for the next frame
        }
    }
    std::vector<int>* log = nullptr;
    int id = 0;
    Caller* cancels = nullptr;
    bool again = false;
};
ENGINE_REGISTER_METHOD(Caller, Call);

class RoutineTest : public ::testing::Test {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(kDt);
    }
    Runtime runtime;
    // Members are initialised in order of declaration, so the runtime already exists when this
    // object is created. Keep the two in this order.
    Ticker* ticker = GameObject::Create("ticker")->AddComponent<Ticker>();
};

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot) {
    ticker->StartCoroutine(ticker->Count(0.5f, false));
    auto* real = GameObject::Create("real")->AddComponent<Ticker>();
    real->StartCoroutine(real->Count(0.5f, true));
    // 30 frames of 1/60 s make 0.5 s, so both clocks wake their coroutine in frame 30.
    Run(30);
    EXPECT_THAT(ticker->ticks, ::testing::ElementsAre(30u));
    EXPECT_THAT(real->ticks, ::testing::ElementsAre(30u));
    engine::Time::SetTimeScale(0.0f);
    // One more second of real time gives the real-time coroutine two more ticks, while the
    // game-time one stays at its single tick.
    Run(60);
    EXPECT_EQ(ticker->ticks.size(), 1u);
    EXPECT_EQ(real->ticks.size(), 3u);
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesFrameByFrame) {
    ticker->StartCoroutine(ticker->Frames());
    // Frame 0, because StartCoroutine itself runs the body up to its first wait, before any Step.
    EXPECT_THAT(ticker->frames, ::testing::ElementsAre(0u));
    // NextFrame resumes in frame 1; the condition is still false in frames 2 and 3, so nothing is
    // added there.
    Run(3);
    EXPECT_THAT(ticker->frames, ::testing::ElementsAre(0u, 1u));
    ticker->go = true;
    Run(1);
    EXPECT_THAT(ticker->frames, ::testing::ElementsAre(0u, 1u, 4u));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndDisablingDoesNot) {
    ticker->StartCoroutine(ticker->Count(0.1f, false));
    ticker->SetEnabled(false);
    // Six frames make 0.1 s, enough for one tick although the behaviour is disabled.
    Run(6);
    EXPECT_EQ(ticker->ticks.size(), 1u);
    ticker->gameObject()->SetActive(false);
    // Activating the object again does not bring the routine back: 30 more frames would otherwise
    // have added ticks.
    ticker->gameObject()->SetActive(true);
    Run(30);
    EXPECT_EQ(ticker->ticks.size(), 1u);
    EXPECT_EQ(runtime.routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    ticker->StartCoroutine(ticker->StopsItself());
    Run(5);
    EXPECT_TRUE(ticker->ticks.empty());
    EXPECT_EQ(runtime.routines().Count(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    ticker->StartCoroutine(ticker->Count(0.1f, false));
    engine::Destroy(ticker->gameObject());
    Run(30);
    // The component is gone after the first of those frames, so the check asks the runtime and
    // does not touch ticker.
    EXPECT_EQ(runtime.routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnInactiveObjectIsAnError) {
    engine::ScopedLogCapture log;
    ticker->gameObject()->SetActive(false);
    // Zero is what StartCoroutine returns when nothing was started.
    EXPECT_EQ(ticker->StartCoroutine(ticker->Frames()), 0u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, InvokeByNameRunsInGameTimeEvenWhenDisabled) {
    ticker->Invoke("Fire", 0.25f);
    ticker->SetEnabled(false);
    EXPECT_TRUE(ticker->IsInvoking("Fire"));
    // 14 frames are 0.233 s, short of 0.25 s; the 15th reaches it exactly.
    Run(14);
    EXPECT_EQ(ticker->fired, 0);
    Run(1);
    EXPECT_EQ(ticker->fired, 1);
    EXPECT_FALSE(ticker->IsInvoking("Fire"));
}

TEST_F(RoutineTest, InvokeRepeatingAndCancel) {
    ticker->InvokeRepeating("Fire", 0.0f, 0.5f);
    // The 60th frame is the one that reaches 1.0 s; the 61st leaves room for rounding in the
    // summed time.
    Run(61);
    EXPECT_EQ(ticker->fired, 3);  // at 0, 0.5 and 1.0 s
    ticker->CancelInvoke("Fire");
    Run(60);
    EXPECT_EQ(ticker->fired, 3);
}

// Many calls due in one frame run by due time, then in the order they were scheduled; one
// cancelled by an earlier one that frame does not run, and one scheduled then runs next frame.
TEST_F(RoutineTest, CallsDueTogetherRunInOrderAndSeeWhatEarlierOnesChange) {
    std::vector<int> log;
    std::vector<Caller*> callers;
    for (int i = 0; i < 40; ++i) {
        auto* c = GameObject::Create("caller")->AddComponent<Caller>();
        c->log = &log;
        c->id = i;
        callers.push_back(c);
    }
    // 4 is even and due at 0.005 s, 31 is odd and due at 0.01 s. Both fall within the first frame
    // of 0.0167 s, so the cancelling has to work on a call that is already due.
    callers[4]->cancels = callers[31];
    callers[7]->again = true;
    // Ids 0..39, scheduled from the last to the first, all due in the first frame and the
    // even ones a little earlier.
    for (int i = 39; i >= 0; --i)
        callers[i]->Invoke("Call", i % 2 == 0 ? 0.005f : 0.01f);
    Run(1);
    std::vector<int> expected;
    for (int i = 38; i >= 0; i -= 2)  // due first, in the order they were scheduled
        expected.push_back(i);
    for (int i = 39; i >= 1; i -= 2)
        if (i != 31) expected.push_back(i);
    EXPECT_EQ(log, expected);  // 31 was cancelled by 4, which ran before it
    log.clear();
    Run(1);
    // Only the call that 7 scheduled for itself is left; had it run in the frame before, 7 would
    // have appeared twice there.
    EXPECT_EQ(log, std::vector<int>{7});
}

TEST_F(RoutineTest, InvokeIsDroppedWithItsBehaviourAndUnknownNamesAreErrors) {
    engine::ScopedLogCapture log;
    ticker->Invoke("Fire", 0.1f);
    // Invoke accepts the unknown name, and with no delay its error is logged by the next frame,
    // while Fire is still pending at 0.1 s.
    ticker->Invoke("Missing", 0.0f);
    Run(1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Ticker.Missing couldn't be called"));
    engine::DestroyImmediate(ticker->gameObject());
    Run(30);
    // Still just the error for "Missing": the pending Fire went with its behaviour and logged
    // nothing.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

}  // namespace
