/*
 * Checks which Tracker calls become reports and what those reports carry. Track sends custom
 * events, while the two watched-video calls read a counter kept in SaveManager and send a social
 * app event only at certain values. The milestone tests therefore set a counter, call the tracker
 * and look at the list that a recording sink fills. The fixture connects that sink to the shared
 * PublisherSdk before each test and drops it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "services/save/SaveManager.h"
#include "services/sdk/RecordingSink.h"
#include "services/tracking/Tracker.h"

using Tracking::Tracker;
using Vellmark::SaveManager::SaveManager;
using Vellmark::Sdk::Parameters;
using Vellmark::Sdk::PublisherSdk;
using Vellmark::Sdk::ReportKind;
using Vellmark::Sdk::Service;

namespace {

class TrackerTest : public ::testing::Test {
protected:
    TrackerTest() {
        // Clears sinks that earlier code may have left, so that the list below is filled by one
        // known sink.
        PublisherSdk::I().Reset();
        reports = Vellmark::Sdk::RecordReports(PublisherSdk::I());
    }
    ~TrackerTest() override { PublisherSdk::I().Reset(); }

    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    std::shared_ptr<Vellmark::Sdk::ReportList> reports;
    Tracker& tracker = Tracker::I();
    SaveManager& counters = SaveManager::I();
};

TEST_F(TrackerTest, CustomEventsGoToThePublisherWithLevelOneUnlessGiven) {
    tracker.Track("opened shop");
    tracker.Track("boss", 7);
    tracker.Track("bought", Parameters{{"item", "hammer"}});

    ASSERT_EQ(reports->size(), 3u);
    // Level 1 stands in both calls that give no level, including the one that passes parameters
    // instead.
    const struct {
        std::string name;
        int level;
        Parameters parameters;
    } expected[] = {{"opened shop", 1, {}}, {"boss", 7, {}}, {"bought", 1, {{"item", "hammer"}}}};
    for (size_t i = 0; i < 3; ++i) {
        const auto& r = (*reports)[i];
        EXPECT_EQ(r.service, Service::Publisher);
        EXPECT_EQ(r.kind, ReportKind::Custom);
        EXPECT_EQ(r.name, expected[i].name);
        EXPECT_EQ(r.level, expected[i].level);
        EXPECT_EQ(r.parameters, expected[i].parameters);
    }
}

TEST_F(TrackerTest, LogsEnabledEchoesEachCustomEventOtherwiseNothingIsLogged) {
    tracker.Track("quiet");
    EXPECT_TRUE(log->entries.empty());
    EXPECT_EQ(reports->size(), 1u);

    // The flag adds the log line and changes nothing else: the number of reports goes from 1 to 2
    // just as it would without it.
    tracker.logsEnabled = true;
    tracker.Track("loud", 3);
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log->entries[0].text, "tracking event loud");
    EXPECT_EQ(reports->size(), 2u);
}

enum class Counter { Rewarded, Inter };

struct MilestoneCase {
    Counter counter;
    int value;
    const char* sent;  // the social app event, or nothing
};

// GoogleTest finds this by argument lookup and uses it to describe the parameter of a failed case;
// without it the struct would be printed as raw bytes.
void PrintTo(const MilestoneCase& c, std::ostream* out) {
    *out << (c.counter == Counter::Rewarded ? "rewarded " : "inter ") << c.value << " sends "
         << (c.sent ? c.sent : "nothing");
}

// Taking TrackerTest as a base gives every parameter its own fixture, and so an empty report list
// to start from.
class TrackerMilestoneTest : public TrackerTest,
                             public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(TrackerMilestoneTest, SendsTheAppEventOnlyAtAMilestone) {
    const MilestoneCase c = GetParam();
    if (c.counter == Counter::Rewarded) {
        // The test sets the counter itself because the tracker only reads it; counting a watched
        // video is left to the caller.
        counters.watchedRewardedCount = c.value;
        tracker.TrackWatchedRewarded();
    } else {
        counters.watchedInterCount = c.value;
        tracker.TrackWatchedInterCount();
    }

    if (c.sent == nullptr) {
        EXPECT_TRUE(reports->empty());
    } else {
        // An ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(reports->size(), 1u);
        const auto& r = reports->front();
        EXPECT_EQ(r.service, Service::Social);
        EXPECT_EQ(r.kind, ReportKind::AppEvent);
        EXPECT_EQ(r.name, c.sent);
        EXPECT_TRUE(r.parameters.empty());
    }
    // Tracking leaves the counter as it found it.
    EXPECT_EQ(
        c.counter == Counter::Rewarded ? counters.watchedRewardedCount : counters.watchedInterCount,
        c.value);
}

// The values sit on and next to the milestones: 8 and 10 send for rewarded, 9 does not. The value
// 30 tells the two tables apart, since it sends for inter and not for rewarded. Zero and a
// negative count send nothing.
INSTANTIATE_TEST_SUITE_P(
    Tables, TrackerMilestoneTest,
    ::testing::Values(MilestoneCase{Counter::Rewarded, 0, nullptr},
                      MilestoneCase{Counter::Rewarded, 1, "Watched 1 Rewarded Video"},
                      MilestoneCase{Counter::Rewarded, 8, "Watched 8 Rewarded Video"},
                      MilestoneCase{Counter::Rewarded, 9, nullptr},
                      MilestoneCase{Counter::Rewarded, 10, "Watched 10 Rewarded Video"},
                      MilestoneCase{Counter::Rewarded, 15, "Watched 15 Rewarded Video"},
                      MilestoneCase{Counter::Rewarded, 25, "Watched 25 Rewarded Video"},
                      MilestoneCase{Counter::Rewarded, 30, nullptr},
                      MilestoneCase{Counter::Rewarded, -1, nullptr},
                      MilestoneCase{Counter::Inter, 0, nullptr},
                      MilestoneCase{Counter::Inter, 3, "Watched 3 Fullscreen Video"},
                      MilestoneCase{Counter::Inter, 4, nullptr},
                      MilestoneCase{Counter::Inter, 6, nullptr},
                      MilestoneCase{Counter::Inter, 7, "Watched 7 Fullscreen Video"},
                      MilestoneCase{Counter::Inter, 30, "Watched 30 Fullscreen Video"},
                      MilestoneCase{Counter::Inter, 40, "Watched 40 Fullscreen Video"},
                      MilestoneCase{Counter::Inter, 50, nullptr}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores and must be unique. So -1
        // becomes "Rewardedminus1", and the prefix keeps Rewarded 0 apart from Inter 0.
        const MilestoneCase& c = info.param;
        std::string value =
            c.value < 0 ? "minus" + std::to_string(-c.value) : std::to_string(c.value);
        return std::string(c.counter == Counter::Rewarded ? "Rewarded" : "Inter") + value;
    });

// The whole tables: which counter values from 0 to 60 send anything.
TEST_F(TrackerTest, MilestoneTablesHoldExactlyTheirValues) {
    std::vector<int> rewarded, inter;
    for (int value = 0; value <= 60; ++value) {
        // The list is never cleared in the loop, so a send shows as growth. The size is taken
        // again between the two calls, or a rewarded event would be counted for inter as well.
        size_t before = reports->size();
        counters.watchedRewardedCount = value;
        tracker.TrackWatchedRewarded();
        if (reports->size() > before) rewarded.push_back(value);
        before = reports->size();
        counters.watchedInterCount = value;
        tracker.TrackWatchedInterCount();
        if (reports->size() > before) inter.push_back(value);
    }
    // The tables are close but not equal: 4 and 6 are rewarded only, 30 and 40 are inter only.
    EXPECT_EQ(rewarded, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 15, 20, 25}));
    EXPECT_EQ(inter, (std::vector<int>{1, 2, 3, 5, 7, 8, 10, 15, 20, 25, 30, 40}));
}

TEST_F(TrackerTest, OnlyTheRewardedMilestoneLogsAndItAlwaysDoes) {
    // The value 9 is no milestone and is logged all the same, while 5 is an inter milestone and
    // sends its event without a log line.
    counters.watchedRewardedCount = 9;
    tracker.TrackWatchedRewarded();
    counters.watchedInterCount = 5;
    tracker.TrackWatchedInterCount();
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log->entries[0].text, "Tracking Watched Rewarded");
}

TEST_F(TrackerTest, TheSameCounterValueSendsTheSameEventAgain) {
    counters.watchedInterCount = 2;
    tracker.TrackWatchedInterCount();
    tracker.TrackWatchedInterCount();
    // The tracker does not remember what it has sent. A caller that tracks twice without moving
    // the counter gets the event twice.
    ASSERT_EQ(reports->size(), 2u);
    EXPECT_EQ((*reports)[1].name, "Watched 2 Fullscreen Video");
}

}  // namespace
