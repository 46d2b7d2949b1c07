/*
 * Drives InterstitialHandler frame by frame and checks when its interstitial requests go out,
 * which event number they carry and what is logged. Make() builds a handler, the next
 * runtime.Step() starts its countdown, and Seconds() moves it on in frames of a sixtieth of a
 * second. A request shows up as a start and a completion report recorded from the PublisherSdk
 * singleton, which Requests() reads back as one event number. The last number used is kept in the
 * save store, so the fixture points the store at a file in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "services/ads/InterstitialHandler.h"
#include "services/save/SaveManager.h"
#include "services/sdk/RecordingSink.h"
#include "tests/services/save/TempDir.h"

using Vellmark::SaveManager::SaveManager;
using Vellmark::SaveManager::Testing::TempDir;
using Vellmark::Sdk::PublisherSdk;
using Vellmark::Sdk::ReportKind;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;

class InterstitialHandlerTest : public ::testing::Test {
protected:
    InterstitialHandlerTest() {
        SaveManager::UseStore(file);
        // The singleton outlives a test, so it is reset before the recorder is attached and again
        // in the destructor; otherwise state from one test could reach the next.
        PublisherSdk::I().Reset();
        reports = Vellmark::Sdk::RecordReports(PublisherSdk::I());
    }
    ~InterstitialHandlerTest() override { PublisherSdk::I().Reset(); }

    // A handler on an object of its own; its first frame (and so its countdown) is the next.
    InterstitialHandler& Make(InterLogic logic, int period = 90) {
        handler = engine::GameObject::Create("Interstitial")->AddComponent<InterstitialHandler>();
        // Both fields are set once the component exists but before its first frame, which is when
        // the countdown takes its period. A different starting period has to be passed in here,
        // not set after a Step().
        handler->interstitialLogic = logic;
        handler->interstitialCallPeriod = period;
        return *handler;
    }

    // These are seconds of frames, not of game time: with the time scale at 2, Seconds(1) still
    // runs 60 frames but moves the game on by two seconds.
    void Seconds(int seconds) {
        for (int i = 0; i < seconds * kFramesPerSecond; ++i)
            runtime.Step(kDt);
    }

    // The event number of each request, checking that each is a start then a completion
    // under the same number with no parameters.
    std::vector<int> Requests() const {
        std::vector<int> numbers;
        EXPECT_EQ(reports->size() % 2, 0u);
        // The bound on i + 1 keeps an odd list from being read past its end, since the EXPECT
        // above records the mismatch and carries on.
        for (size_t i = 0; i + 1 < reports->size(); i += 2) {
            const auto& start = (*reports)[i];
            const auto& done = (*reports)[i + 1];
            EXPECT_EQ(start.kind, ReportKind::LevelStarted);
            EXPECT_EQ(done.kind, ReportKind::LevelCompleted);
            EXPECT_EQ(start.level, done.level);
            EXPECT_TRUE(start.parameters.empty() && done.parameters.empty());
            numbers.push_back(done.level);
        }
        return numbers;
    }
    size_t RequestCount() const { return reports->size() / 2; }

    // Member order matters: file is built from dir, and since members go in reverse, runtime is
    // torn down while log still exists and before dir goes.
    TempDir dir;
    std::filesystem::path file = dir.Path() / "save.json";
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    std::shared_ptr<Vellmark::Sdk::ReportList> reports;
    // Not owned, and moved to the newest handler by Make(). Once a second handler has been made
    // and destroyed this must not be followed, so those tests hold a Ref or a reference to the
    // kept one.
    InterstitialHandler* handler = nullptr;
};

// A reloaded game scene brings a second handler beside the kept one: one countdown must go on.
TEST_F(InterstitialHandlerTest, ASecondHandlerBesideTheKeptOneLeavesBeforeItsFirstFrame) {
    engine::Ref<InterstitialHandler> kept(&Make(InterLogic::IncrementalLoop, 10));
    runtime.Step(kDt);
    engine::Ref<InterstitialHandler> newcomer(&Make(InterLogic::IncrementalLoop, 10));
    Seconds(10);
    EXPECT_FALSE(newcomer.Get()) << "the newcomer is destroyed";
    ASSERT_TRUE(kept.Get());
    EXPECT_TRUE(kept->IsCycleRunning());
    EXPECT_EQ(RequestCount(), 1u);
}

TEST_F(InterstitialHandlerTest, LoopRequestsAfterEachFullPeriodOfGameTime) {
    Make(InterLogic::IncrementalLoop);
    runtime.Step(kDt);  // first frame: the countdown starts
    EXPECT_TRUE(handler->IsCycleRunning());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Inter counter has begun!"));

    // 5399 frames give 89 ticks, which take the counter from 90 to 1. Frame 5400 brings the last
    // tick: the request goes out and the counter is refilled to 90 within that same step.
    for (int i = 0; i < 90 * kFramesPerSecond - 1; ++i)
        runtime.Step(kDt);
    EXPECT_EQ(RequestCount(), 0u);
    EXPECT_EQ(handler->interstitialCounter, 1);
    runtime.Step(kDt);  // the 90th second
    EXPECT_EQ(Requests(), std::vector<int>{1});
    EXPECT_EQ(handler->interstitialCounter, 90);

    Seconds(89);
    EXPECT_EQ(RequestCount(), 1u);
    Seconds(1);
    EXPECT_EQ(Requests(), (std::vector<int>{1, 2}));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 3u);  // one start, two requests
}

struct PeriodCase {
    int period;
    int secondsBetweenRequests;
};

void PrintTo(const PeriodCase& c, std::ostream* out) {
    *out << "period " << c.period << ", a request every " << c.secondsBetweenRequests << " s";
}

class InterstitialPeriodTest : public InterstitialHandlerTest,
                               public ::testing::WithParamInterface<PeriodCase> {};

// A period of one tick or less sends on every tick.
TEST_P(InterstitialPeriodTest, RequestsComeEveryPeriodTicks) {
    const PeriodCase c = GetParam();
    Make(InterLogic::IncrementalLoop, c.period);
    runtime.Step(kDt);
    // With one second between requests this is Seconds(0), which runs no frame, so the check below
    // looks straight after the first frame: even a period of 0 or less waits a second before its
    // first request.
    Seconds(c.secondsBetweenRequests - 1);
    EXPECT_EQ(RequestCount(), 0u);
    Seconds(1);
    EXPECT_EQ(RequestCount(), 1u);
    Seconds(c.secondsBetweenRequests);
    EXPECT_EQ(Requests(), (std::vector<int>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Periods, InterstitialPeriodTest,
                         ::testing::Values(PeriodCase{5, 5}, PeriodCase{1, 1}, PeriodCase{0, 1},
                                           PeriodCase{-3, 1}, PeriodCase{INT32_MIN, 1}),
                         [](const auto& info) {
                             // Widened before the sign is flipped, because -INT32_MIN does not fit
                             // in 32 bits; the name becomes "PeriodMinus2147483648". A minus sign
                             // itself is not allowed in a test name.
                             int64_t p = info.param.period;
                             return "Period" +
                                    (p < 0 ? "Minus" + std::to_string(-p) : std::to_string(p));
                         });

TEST_F(InterstitialHandlerTest, ManualTriggerStartsNoCountdownButStillRequestsOnCall) {
    Make(InterLogic::ManualTrigger, 1);
    Seconds(10);
    EXPECT_FALSE(handler->IsCycleRunning());
    EXPECT_EQ(RequestCount(), 0u);
    EXPECT_FALSE(log->Contains(engine::LogLevel::Warning, "Inter counter has begun!"));

    InterstitialHandler::ShowInterWithZenobarEvents();
    EXPECT_EQ(Requests(), std::vector<int>{1});
}

TEST_F(InterstitialHandlerTest, TimeScaleZeroFreezesTheCountdownAndTwoDoublesItsPace) {
    Make(InterLogic::IncrementalLoop, 10);
    runtime.Step(kDt);
    // Four ticks leave the counter at 6, and the hundred seconds of frames at scale 0 must not
    // move it; six more seconds at scale 1 then finish the period.
    Seconds(4);
    engine::Time::SetTimeScale(0.0f);
    Seconds(100);
    EXPECT_EQ(RequestCount(), 0u);
    EXPECT_EQ(handler->interstitialCounter, 6);

    engine::Time::SetTimeScale(1.0f);
    Seconds(6);
    EXPECT_EQ(RequestCount(), 1u);

    engine::Time::SetTimeScale(2.0f);
    Seconds(4);
    EXPECT_EQ(RequestCount(), 1u);
    Seconds(1);  // ten seconds of game time in five of real time
    EXPECT_EQ(RequestCount(), 2u);
}

// Each frame is 1.67 s of game time: every second it passes is a tick, so an hour of game
// time makes its 40 requests and leaves the counter where a full period leaves it.
TEST_F(InterstitialHandlerTest, AtTimeScaleOneHundredTheCountdownKeepsToGameTime) {
    Make(InterLogic::IncrementalLoop, 90);
    runtime.Step(kDt);
    engine::Time::SetTimeScale(100.0f);
    const double start = engine::Time::time();
    // A frame adds 100/60 s, so the hour takes 2160 frames. The margin of a millisecond absorbs
    // rounding in the summed time: without it, a total just short of 3600 would run one more frame
    // and move the counter off 90.
    while (engine::Time::time() - start < 3600.0 - 1e-3)
        runtime.Step(kDt);
    engine::Time::SetTimeScale(1.0f);
    std::vector<int> expected;
    for (int n = 1; n <= 40; ++n)
        expected.push_back(n);
    EXPECT_EQ(Requests(), expected);
    EXPECT_EQ(handler->interstitialCounter, 90);
}

TEST_F(InterstitialHandlerTest, EventNumberStartsAtOneAndKeepsRisingAfterARestart) {
    InterstitialHandler::ShowInterWithZenobarEvents();
    EXPECT_EQ(Requests(), std::vector<int>{1});
    // The store holds the last number used, not the next one, which is why a stored 41 makes the
    // following request number 42.
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Keys::INTER_LEVEL_NO, 0), 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Inter has been shown! EventNo: 1"));

    SaveManager::UseStore(file);  // the next run of the game opens the same store
    InterstitialHandler::ShowInterWithZenobarEvents();
    EXPECT_EQ(Requests(), (std::vector<int>{1, 2}));

    SaveManager::SaveValue<int32_t>(Keys::INTER_LEVEL_NO, 41);
    SaveManager::UseStore(file);
    InterstitialHandler::ShowInterWithZenobarEvents();
    EXPECT_EQ(Requests().back(), 42);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Inter has been shown! EventNo: 42"));
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Keys::INTER_LEVEL_NO, 0), 42);
}

// A stored number the next one would not fit after starts the numbering again, once.
TEST_F(InterstitialHandlerTest, AStoredEventNumberOutOfRangeStartsAgainAtOne) {
    // kMaxEventNo itself is refused as a stored number because the one after it would be too
    // large, while kMaxEventNo - 1 below still leads to a valid request.
    for (int32_t stored : {INT32_MAX, InterstitialHandler::kMaxEventNo, -1, INT32_MIN}) {
        reports->clear();
        SaveManager::SaveValue<int32_t>(Keys::INTER_LEVEL_NO, stored);
        // A capture per stored value keeps the count to this round. The second call finds the 1
        // that the first one stored, so the range warning does not come again.
        engine::ScopedLogCapture warnings;
        InterstitialHandler::ShowInterWithZenobarEvents();
        InterstitialHandler::ShowInterWithZenobarEvents();
        EXPECT_EQ(Requests(), (std::vector<int>{1, 2})) << stored;
        EXPECT_TRUE(warnings->Contains(engine::LogLevel::Warning,
                                       "'interLevelNo' " + std::to_string(stored) +
                                           " in the save store is outside 0 to 999999999"))
            << stored;
        EXPECT_EQ(warnings->Count(engine::LogLevel::Warning), 3u) << "one, and two requests";
    }
    SaveManager::SaveValue<int32_t>(Keys::INTER_LEVEL_NO, InterstitialHandler::kMaxEventNo - 1);
    InterstitialHandler::ShowInterWithZenobarEvents();
    EXPECT_EQ(Requests().back(), InterstitialHandler::kMaxEventNo) << "the largest still counts";
}

TEST_F(InterstitialHandlerTest, ANewPeriodIsTakenAtTheNextResetNotMidCount) {
    Make(InterLogic::IncrementalLoop, 10);
    runtime.Step(kDt);
    Seconds(3);
    // The counter stands at 7 here. Six more seconds bring it to 1 and the seventh sends the
    // request; the refill then reads the new period and sets it to 2.
    handler->interstitialCallPeriod = 2;
    Seconds(6);
    EXPECT_EQ(RequestCount(), 0u);  // still counting down the old ten
    Seconds(1);
    EXPECT_EQ(RequestCount(), 1u);
    EXPECT_EQ(handler->interstitialCounter, 2);
    Seconds(2);
    EXPECT_EQ(RequestCount(), 2u);
}

TEST_F(InterstitialHandlerTest, StopInterCycleEndsTheCountdown) {
    Make(InterLogic::IncrementalLoop, 2);
    runtime.Step(kDt);
    handler->StopInterCycle();
    EXPECT_FALSE(handler->IsCycleRunning());
    Seconds(5);
    EXPECT_EQ(RequestCount(), 0u);
    handler->StopInterCycle();  // nothing running: nothing happens
}

TEST_F(InterstitialHandlerTest, DeactivationEndsTheCountdownButDisablingDoesNot) {
    Make(InterLogic::IncrementalLoop, 2);
    runtime.Step(kDt);
    handler->SetEnabled(false);  // a disabled behaviour keeps its routines
    EXPECT_TRUE(handler->IsCycleRunning());
    Seconds(2);
    EXPECT_EQ(RequestCount(), 1u);
    handler->gameObject()->SetActive(false);
    EXPECT_FALSE(handler->IsCycleRunning());
    Seconds(5);
    EXPECT_EQ(RequestCount(), 1u);
}

TEST_F(InterstitialHandlerTest, TheHandlerSurvivesSceneLoadsAndALaterOneLeaves) {
    InterstitialHandler& kept = Make(InterLogic::IncrementalLoop, 3);
    // Checked before a frame has run: the first handler is in the scene that outlives loads as
    // soon as it is created, while the newcomer stays outside it and goes during the step below.
    EXPECT_EQ(kept.gameObject()->scene(), &runtime.scenes().DontDestroyScene());

    // As a reload of the game scene would bring its own handler in.
    engine::Ref<InterstitialHandler> newcomer(&Make(InterLogic::IncrementalLoop, 3));
    EXPECT_NE(newcomer->gameObject()->scene(), &runtime.scenes().DontDestroyScene());
    runtime.Step(kDt);
    EXPECT_FALSE(newcomer);
    EXPECT_TRUE(kept.IsCycleRunning());
    Seconds(3);
    EXPECT_EQ(RequestCount(), 1u);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2u);  // one countdown began, one request
}

}  // namespace
