// The streak's rule as one table (a first win, the next day, a gap, the same day twice, a clock
// gone back), what the panel shows of it, its round trip through the store with damaged values,
// and the UTC day's text.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "daily/DailyStreak.h"
#include "daily/UtcDay.h"
#include "services/save/SaveManager.h"

namespace Daily {
namespace {

using Vellmark::SaveManager::SaveManager;

// Dereferences the parsed day without checking it, so pass only real dates written in full;
// refusals are tested through ParseUtcDay itself.
UtcDay Day(const char* text) {
    return *ParseUtcDay(text);
}

struct StreakCase {
    const char* name;
    StreakState before;
    const char* wonOn;
    StreakState after;
};

// googletest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const StreakCase& c, std::ostream* os) {
    *os << c.name;
}

class StreakRule : public ::testing::TestWithParam<StreakCase> {};

TEST_P(StreakRule, AfterAWin) {
    const StreakCase& c = GetParam();
    EXPECT_EQ(StreakAfterWin(c.before, Day(c.wonOn)), c.after);
}

// Won through the 3rd with 4, a win on the 4th gives 5; won through the 2nd, it starts again at 1.
// A clock gone back keeps both the count and the later day.
INSTANTIATE_TEST_SUITE_P(
    Days, StreakRule,
    ::testing::Values(
        StreakCase{"FirstWin", {}, "2027-01-04", {1, Day("2027-01-04")}},
        StreakCase{"NextDay", {4, Day("2027-01-03")}, "2027-01-04", {5, Day("2027-01-04")}},
        StreakCase{"AcrossAYear", {2, Day("2026-12-31")}, "2027-01-01", {3, Day("2027-01-01")}},
        StreakCase{"Gap", {4, Day("2027-01-02")}, "2027-01-04", {1, Day("2027-01-04")}},
        StreakCase{"SameDayTwice", {4, Day("2027-01-04")}, "2027-01-04", {4, Day("2027-01-04")}},
        StreakCase{"ClockGoneBack", {4, Day("2027-01-04")}, "2027-01-01", {4, Day("2027-01-04")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreakShown, GoesOnWhileItCanStillGrowAndIsZeroAfterAMissedDay) {
    // Last won on the 4th: the 5th can still be won, so 4 shows; by the 6th the 5th was missed.
    const StreakState state{4, Day("2027-01-04")};
    EXPECT_EQ(StreakShownOn(state, Day("2027-01-04")), 4);
    EXPECT_EQ(StreakShownOn(state, Day("2027-01-05")), 4);
    EXPECT_EQ(StreakShownOn(state, Day("2027-01-06")), 0);
    EXPECT_EQ(StreakShownOn({}, Day("2027-01-06")), 0);
}

TEST(StreakStore, RoundTripsAndReadsDamagedValuesAsNoStreak) {
    SaveManager::UseScratchStore();
    EXPECT_EQ(LoadStreak(), StreakState{});
    SaveStreak({7, Day("2027-01-04")});
    EXPECT_EQ(SaveManager::LoadValue<std::string>(kLastWonKey, ""), "2027-01-04");
    EXPECT_EQ(LoadStreak(), (StreakState{7, Day("2027-01-04")}));
    // Well-formed text but no real date. The stored count of 7 is still good, yet the bad day
    // voids the whole streak.
    SaveManager::SaveValue(kLastWonKey, "2027-02-30");
    EXPECT_EQ(LoadStreak(), StreakState{});
    // The day is good again, so the negative count alone makes this no streak.
    SaveStreak({-3, Day("2027-01-04")});
    EXPECT_EQ(LoadStreak(), StreakState{});
}

TEST(UtcDayText, ParsesOnlyRealDatesWrittenInFull) {
    EXPECT_EQ(ParseUtcDay("1970-01-01"), UtcDay{0});
    // 54 years of 365 days and 13 leap days make 19723, then 31 + 28 days come before 29 February.
    EXPECT_EQ(ParseUtcDay("2024-02-29"), UtcDay{19782});
    for (const char* bad : {"2023-02-29", "2027-13-01", "2027-1-04", "2027-01-04x", "27-01-04",
                            "2027/01/04", "", "abcd-ef-gh"})
        EXPECT_FALSE(ParseUtcDay(bad)) << bad;
    EXPECT_EQ(FormatUtcDay(Day("2027-01-04")), "2027-01-04");
    EXPECT_EQ(FormatUtcDay(-1), "1969-12-31");
}

TEST(UtcDayText, OfUnixTimeIsTheUtcDayAndFloorsBeforeTheEpoch) {
    EXPECT_EQ(UtcDayOfUnixTime(0), 0);
    EXPECT_EQ(UtcDayOfUnixTime(86399), 0);
    EXPECT_EQ(UtcDayOfUnixTime(86400), 1);
    // Division that truncates toward zero would give day 0 here.
    EXPECT_EQ(UtcDayOfUnixTime(-1), -1);
    // Exactly 20821 * 86400, the first second of that day.
    EXPECT_EQ(UtcDayOfUnixTime(1798934400), Day("2027-01-03"));
}

}  // namespace
}  // namespace Daily
