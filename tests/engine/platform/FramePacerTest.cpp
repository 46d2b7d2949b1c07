// The pacer against a fake clock: the frame's work and the swap advance it by hand, and a
// sleep advances it by what was asked plus an oversleep.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/FramePacer.h"

namespace {

using engine::platform::FramePacer;

struct FakeClock {
    double now = 100.0;
    double oversleep = 0.0;
    std::vector<double> sleeps;

    FramePacer Pacer(double hz) {
        return FramePacer(
            hz, [this] { return now; },
            [this](double s) {
                sleeps.push_back(s);
                now += s + oversleep;
            });
    }
};

constexpr double kHz60 = 1.0 / 60.0;

TEST(FramePacer, ASwapThatWaitedForTheDisplayIsNotSlowedFurther) {
    FakeClock clock;
    FramePacer pacer = clock.Pacer(60);
    for (double frame : {kHz60, kHz60 * 0.95, kHz60 * 1.02, kHz60 * 2.0}) {
        clock.now += frame;
        EXPECT_EQ(pacer.AfterSwap(), 0.0) << frame;
    }
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST(FramePacer, ASwapThatReturnedAtOnceSleepsTheRestOfTheInterval) {
    FakeClock clock;
    FramePacer pacer = clock.Pacer(60);
    pacer.AfterSwap();
    double start = clock.now;
    for (int i = 0; i < 60; ++i) {
        clock.now += 0.004;  // drawing a still board
        pacer.AfterSwap();
    }
    ASSERT_EQ(clock.sleeps.size(), 60u);
    EXPECT_NEAR(clock.sleeps[0], kHz60 - 0.004, 1e-9);
    EXPECT_NEAR(clock.now - start, 1.0, 1e-9);  // sixty frames in a second, not 250
}

TEST(FramePacer, OversleepingIsPaidBackSoTheRateHolds) {
    FakeClock clock;
    clock.oversleep = 0.001;
    FramePacer pacer = clock.Pacer(60);
    pacer.AfterSwap();
    double start = clock.now;
    for (int i = 0; i < 600; ++i) {
        clock.now += 0.004;
        pacer.AfterSwap();
    }
    // Every wake-up is late by the same millisecond; the frames keep their schedule.
    EXPECT_NEAR(clock.now - start, 10.0 + clock.oversleep, 1e-6);
}

TEST(FramePacer, ALongStallIsNotCaughtUpWithFramesOutOfTime) {
    FakeClock clock;
    FramePacer pacer = clock.Pacer(60);
    pacer.AfterSwap();
    clock.now += 0.5;  // the window was dragged
    EXPECT_EQ(pacer.AfterSwap(), 0.0);
    clock.now += 0.004;
    EXPECT_NEAR(pacer.AfterSwap(), kHz60 - 0.004, 1e-9);
}

TEST(FramePacer, TheRefreshSetsTheIntervalAndSixtyHertzStandsInForUnknown) {
    struct Case {
        double hz;
        double interval;
    };
    for (Case c : {Case{144, 1.0 / 144}, Case{60, kHz60}, Case{0, kHz60}, Case{-1, kHz60}}) {
        FakeClock clock;
        FramePacer pacer = clock.Pacer(c.hz);
        EXPECT_DOUBLE_EQ(pacer.interval(), c.interval) << c.hz;
        pacer.AfterSwap();
        clock.now += 0.001;
        EXPECT_NEAR(pacer.AfterSwap(), c.interval - 0.001, 1e-9) << c.hz;
    }
}

// A still board is stepped once a refresh without a swap: the event wait fills the interval,
// so the rate holds without spinning, and the waits never sleep through the pacer.
TEST(FramePacer, StillFramesWaitForEventsTheRestOfEachInterval) {
    FakeClock clock;
    FramePacer pacer = clock.Pacer(60);
    pacer.AfterSwap();
    double start = clock.now;
    std::vector<double> waits;
    auto wait = [&](double s) {
        waits.push_back(s);
        clock.now += s;
    };
    for (int i = 0; i < 60; ++i) {
        clock.now += 0.0005;  // stepping and signing a still frame
        pacer.AfterStillFrame(wait);
    }
    ASSERT_EQ(waits.size(), 60u);
    EXPECT_NEAR(waits[0], kHz60 - 0.0005, 1e-9);
    EXPECT_NEAR(clock.now - start, 1.0, 1e-9);
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST(FramePacer, AnEventEndingAStillWaitStartsTheNextFrameAtOnce) {
    FakeClock clock;
    FramePacer pacer = clock.Pacer(60);
    pacer.AfterSwap();
    clock.now += 0.001;
    pacer.AfterStillFrame([&](double) { clock.now += 0.002; });  // a press woke it
    const double woke = clock.now;
    clock.now += 0.004;  // the press's frame is drawn, and its swap returns at once
    EXPECT_NEAR(pacer.AfterSwap(), kHz60 - 0.004, 1e-9) << "one interval from the wake-up";
    EXPECT_NEAR(clock.now, woke + kHz60, 1e-9);
}

TEST(FramePacer, AStillFrameAfterALongOneDoesNotWaitBeyondAnInterval) {
    FakeClock clock;
    FramePacer pacer = clock.Pacer(60);
    pacer.AfterSwap();
    clock.now += 0.5;
    std::vector<double> waits;
    EXPECT_EQ(pacer.AfterStillFrame([&](double s) { waits.push_back(s); }), 0.0);
    EXPECT_TRUE(waits.empty()) << "a frame that ran long waits for nothing";
}

}  // namespace
