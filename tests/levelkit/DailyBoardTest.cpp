// The daily board: dates read and written as the game and the worker pass them, the same date
// makes the same bytes, and every weekday's board is proven again from its text alone, harder
// on Sunday than on Monday.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "levelkit/DailyBoard.h"
#include "levelkit/Difficulty.h"
#include "levelkit/ScratchContent.h"

namespace {

namespace fs = std::filesystem;

fs::path ShippedContent() {
    const char* dir = std::getenv("GAME_CONTENT_DIR");
    return dir ? dir : GAME_CONTENT_DIR;
}

// A plain week: 2027-01-04 is a Monday.
DailyDate DayOfWeek(int weekday) {
    return {2027, 1, 3 + weekday};
}

struct DateCase {
    const char* name;
    const char* text;
    std::optional<DailyDate> date;  // nothing: refused
    int weekday = 0;
};

const DateCase kDates[] = {
    {"FirstDayOfTheRange", "2000-01-01", DailyDate{2000, 1, 1}, 6},
    {"LastDayOfTheRange", "2999-12-31", DailyDate{2999, 12, 31}, 2},
    {"LeapDayOfA400Year", "2000-02-29", DailyDate{2000, 2, 29}, 2},
    {"LeapDayOfA4Year", "2028-02-29", DailyDate{2028, 2, 29}, 2},
    {"NoLeapDayInA100Year", "2100-02-29", std::nullopt},
    {"NoLeapDayInAPlainYear", "2027-02-29", std::nullopt},
    {"EndOfA30DayMonth", "2027-04-30", DailyDate{2027, 4, 30}, 5},
    {"PastTheEndOfA30DayMonth", "2027-04-31", std::nullopt},
    {"EndOfTheYear", "2026-12-31", DailyDate{2026, 12, 31}, 4},
    {"ASunday", "2027-01-10", DailyDate{2027, 1, 10}, 7},
    {"MonthZero", "2027-00-10", std::nullopt},
    {"MonthThirteen", "2027-13-10", std::nullopt},
    {"DayZero", "2027-01-00", std::nullopt},
    {"YearBeforeTheRange", "1999-12-31", std::nullopt},
    {"YearAfterTheRange", "3000-01-01", std::nullopt},
    {"NoLeadingZeros", "2027-1-4", std::nullopt},
    {"SlashesForDashes", "2027/01/04", std::nullopt},
    {"ASign", "+027-01-04", std::nullopt},
    {"TrailingText", "2027-01-04T00:00", std::nullopt},
    {"Spaces", " 2027-01-04", std::nullopt},
    {"Empty", "", std::nullopt},
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.name;
}

class DailyDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DailyDateTest, ReadsOnlyRealDatesAndWritesThemBack) {
    const DateCase& c = GetParam();
    std::optional<DailyDate> read = ParseDailyDate(c.text);
    ASSERT_EQ(read.has_value(), c.date.has_value());
    if (!read) return;
    EXPECT_EQ(*read, *c.date);
    EXPECT_EQ(FormatDailyDate(*read), c.text);
    EXPECT_EQ(DailyWeekday(*read), c.weekday);
    // Noon and the day's last second of that date, from the clock's seconds, are that date.
    const int64_t midnight = DailyDayNumber(*read) * 86400;
    EXPECT_EQ(DailyDateOfUnixTime(midnight), *read);
    EXPECT_EQ(DailyDateOfUnixTime(midnight + 86399), *read);
    EXPECT_NE(DailyDateOfUnixTime(midnight - 1), *read);
}

INSTANTIATE_TEST_SUITE_P(Dates, DailyDateTest, ::testing::ValuesIn(kDates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DailyClockTest, SecondsOfKnownMomentsGiveTheirUtcDate) {
    struct Moment {
        int64_t seconds;
        DailyDate date;
    };
    const Moment kMoments[] = {
        {0, {1970, 1, 1}},
        {-1, {1969, 12, 31}},  // before the epoch rounds down, not towards zero
        {951782400, {2000, 2, 29}},
        {1798761599, {2026, 12, 31}},  // 23:59:59 of the year's last day
        {1798761600, {2027, 1, 1}},
        {32503680000, {3000, 1, 1}},
    };
    for (const Moment& m : kMoments)
        EXPECT_EQ(FormatDailyDate(DailyDateOfUnixTime(m.seconds)), FormatDailyDate(m.date))
            << m.seconds;
}

TEST(DailyParamsTest, NeighbouringDatesGetUnrelatedSeedsAndTheWeekdayItsShape) {
    GeneratorParams monday = DailyParams(DayOfWeek(1));
    GeneratorParams nextMonday = DailyParams({2027, 1, 11});
    EXPECT_NE(monday.seed, nextMonday.seed);
    EXPECT_NE(monday.seed, DailyParams(DayOfWeek(2)).seed);
    nextMonday.seed = monday.seed;
    EXPECT_EQ(nextMonday.ToJson(), monday.ToJson());
    // The seed is a fixed function of the date, so a board can be made again anywhere.
    EXPECT_EQ(DailyParams(DayOfWeek(1)).seed, monday.seed);
    for (int weekday = 1; weekday <= 7; ++weekday)
        EXPECT_EQ(DailyParams(DayOfWeek(weekday)).Problem(), "") << weekday;
}

class DailyBoardTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameContentTypes(); }

    ProvenLevel Make(DailyDate date) {
        ScratchContent scratch(ShippedContent());
        std::string why;
        std::optional<ProvenLevel> level = MakeDailyBoard(date, scratch.root(), why);
        EXPECT_TRUE(level) << FormatDailyDate(date) << ": " << why;
        return level.value_or(ProvenLevel{});
    }

    engine::ScopedLogCapture quiet;
};

TEST_F(DailyBoardTest, TheSameDateMakesTheSameBytesAndTheNextDayAnotherBoard) {
    std::vector<std::pair<int, int>> heard;
    ScratchContent scratch(ShippedContent());
    std::string why;
    std::optional<ProvenLevel> first =
        MakeDailyBoard(DayOfWeek(1), scratch.root(), why,
                       [&](int tries, int maxTries) { heard.emplace_back(tries, maxTries); });
    ASSERT_TRUE(first) << why;
    EXPECT_EQ(Make(DayOfWeek(1)).text, first->text);  // another scratch folder, same bytes
    EXPECT_NE(Make({2027, 1, 11}).text, first->text);
    // One call a try, counting up to the try that passed.
    ASSERT_EQ(heard.size(), static_cast<size_t>(first->tries));
    for (size_t i = 0; i < heard.size(); ++i)
        EXPECT_EQ(heard[i], std::make_pair(static_cast<int>(i) + 1, kDailyMaxTries));
    EXPECT_NE(first->text.find("\"name\": \"Daily\""), std::string::npos);
}

TEST_F(DailyBoardTest, SundayIsHarderThanMonday) {
    const double monday = Make(DayOfWeek(1)).report.difficulty.Score();
    const double sunday = Make(DayOfWeek(7)).report.difficulty.Score();
    EXPECT_GT(sunday, monday + 5.0) << "Monday " << monday << ", Sunday " << sunday;
}

class DailyWeekdayTest : public DailyBoardTest, public ::testing::WithParamInterface<int> {};

// The board's text alone, in a fresh content folder: the checker finds nothing wrong, the
// game's autoplay wins it, and it measures near its weekday's place on the curve.
TEST_P(DailyWeekdayTest, TheBoardIsProvenFromItsTextAlone) {
    const int weekday = GetParam();
    const DailyDate date = DayOfWeek(weekday);
    ASSERT_EQ(DailyWeekday(date), weekday);
    const std::string text = Make(date).text;
    ASSERT_FALSE(text.empty());
    ScratchContent fresh(ShippedContent());
    const std::string path = "levels/DailyCheck.json";
    std::ofstream(fresh.root() / path, std::ios::binary) << text;
    LevelReport report = AnalyzeLevel(fresh.root(), path);
    EXPECT_EQ(ShipProblem(report), "");
    AutoplayResult play = AutoplayLevel(fresh.root(), path);
    EXPECT_TRUE(play.won) << play.failure;
    EXPECT_EQ(play.completions, 1);
    const int place = DailyCurveLevel(weekday);
    EXPECT_TRUE(DifficultyCurve::OnCurve(place, report.difficulty.Score()))
        << "difficulty " << report.difficulty.Score() << ", target "
        << DifficultyCurve::Target(place) << " (level " << place << ")";
}

std::string WeekdayName(const ::testing::TestParamInfo<int>& info) {
    static const char* kNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                   "Friday", "Saturday", "Sunday"};
    return kNames[info.param - 1];
}

INSTANTIATE_TEST_SUITE_P(Week, DailyWeekdayTest, ::testing::Range(1, 8), WeekdayName);

}  // namespace
