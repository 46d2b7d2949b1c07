/*
 * Turns a calendar date into a generated board. The weekday picks the shape and the target
 * difficulty, while the date and a round number pick the seed. MakeDailyBoard runs rounds with a
 * new seed each, returns the first level that lands on the curve and otherwise the one whose score
 * came nearest. The other functions parse, print and count dates. Nothing here reads the clock, so
 * the date has to come from the caller.
 */
#include "levelkit/DailyBoard.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "levelkit/Difficulty.h"

namespace {

constexpr const char* kLevelPath = "levels/Daily.json";
constexpr const char* kLevelName = "Daily";

// A weekday's board: its place on the curve and the shape that measures near that target.
struct WeekdayShape {
    int curveLevel;
    int tiles;
    int layers;
    std::vector<int> lengths;
    int screwsMin;
    int screwsMax;
};

// Indexed by ISO weekday minus 1, so the rows must stay in order from Monday to Sunday.
const std::array<WeekdayShape, 7>& Shapes() {
    static const std::array<WeekdayShape, 7> shapes{{
        {9, 8, 2, {2, 3}, 1, 2},          // Monday
        {17, 13, 2, {2, 3, 4}, 1, 2},     // Tuesday
        {24, 17, 3, {2, 3, 4}, 1, 2},     // Wednesday
        {32, 18, 3, {2, 3, 4, 5}, 1, 3},  // Thursday
        {39, 21, 3, {2, 3, 4, 5}, 1, 3},  // Friday
        {48, 23, 3, {2, 3, 4, 5}, 1, 3},  // Saturday
        {59, 25, 3, {2, 3, 4, 5}, 1, 3},  // Sunday
    }};
    return shapes;
}

// The calendar is std::chrono's: plain arithmetic on the proleptic Gregorian calendar, with no
// time zone or C library call, as daily/UtcDay counts the streak's days.
std::chrono::year_month_day Civil(DailyDate d) {
    return std::chrono::year_month_day{std::chrono::year{d.year},
                                       std::chrono::month{static_cast<unsigned>(d.month)},
                                       std::chrono::day{static_cast<unsigned>(d.day)}};
}

int64_t DaysOfDate(DailyDate d) {
    return std::chrono::sys_days{Civil(d)}.time_since_epoch().count();
}

DailyDate DateOfDays(int64_t days) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
            static_cast<int>(unsigned(date.day()))};
}

// The caller must have checked that the text is long enough; out may hold a partial number after a
// failure.
bool ReadDigits(const std::string& text, size_t from, size_t count, int& out) {
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// A fixed 64-bit finaliser (splitmix64's): neighbouring dates get unrelated seeds, and the
// number is the same on every compiler and platform, unlike std::hash.
uint32_t SeedOf(DailyDate d, int round) {
    // The date is read as one decimal number and multiplied by 64 to leave room for the round:
    // 2024-03-15, round 1, gives 20240315 * 64 + 1 = 1295380161. Rounds 0 to 63 cannot run into
    // the next date's values.
    uint64_t x = static_cast<uint64_t>(d.year * 10000 + d.month * 100 + d.day) * 64 +
                 static_cast<uint64_t>(round);
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<uint32_t>(x ^ (x >> 32));
}

}  // namespace

std::optional<DailyDate> ParseDailyDate(const std::string& text) {
    DailyDate d;
    // Checked first, since the digit reads below index the text without a bounds check.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (!ReadDigits(text, 0, 4, d.year) || !ReadDigits(text, 5, 2, d.month) ||
        !ReadDigits(text, 8, 2, d.day))
        return std::nullopt;
    // ok() refuses days the month does not have, such as 2023-02-29.
    if (d.year < kDailyFirstYear || d.year > kDailyLastYear || !Civil(d).ok()) return std::nullopt;
    return d;
}

std::string FormatDailyDate(DailyDate date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

DailyDate DailyDateOfUnixTime(int64_t seconds) {
    constexpr int64_t kDay = 86400;
    // Rounds down before 1970 too: second -1 gives -((1 + 86399) / 86400) = -1, which is
    // 1969-12-31, where plain division would give day 0.
    const int64_t days = seconds >= 0 ? seconds / kDay : -((-seconds + kDay - 1) / kDay);
    return DateOfDays(days);
}

int64_t DailyDayNumber(DailyDate date) {
    return DaysOfDate(date);
}

int DailyWeekday(DailyDate date) {
    // The ISO numbering gives Monday 1 and Sunday 7, as the table lookups expect.
    return static_cast<int>(
        std::chrono::weekday{std::chrono::sys_days{Civil(date)}}.iso_encoding());
}

int DailyCurveLevel(int weekday) {
    // A weekday outside 1 to 7 makes at() throw std::out_of_range.
    return Shapes().at(weekday - 1).curveLevel;
}

// Rounds of one date differ only in the seed. Fields not set here, such as directions, keep the
// defaults of GeneratorParams.
GeneratorParams DailyParams(DailyDate date, int round) {
    const WeekdayShape& shape = Shapes().at(DailyWeekday(date) - 1);
    GeneratorParams p;
    p.tiles = shape.tiles;
    p.layers = shape.layers;
    p.lengths = shape.lengths;
    p.screwsMin = shape.screwsMin;
    p.screwsMax = shape.screwsMax;
    p.seed = SeedOf(date, round);
    return p;
}

std::optional<ProvenLevel> MakeDailyBoard(
    DailyDate date, const std::filesystem::path& scratchContent, std::string& why,
    const std::function<void(int tries, int maxTries)>& progress) {
    const int place = DailyCurveLevel(DailyWeekday(date));
    const double target = DifficultyCurve::Target(place);
    std::optional<ProvenLevel> closest;
    auto distance = [&](const ProvenLevel& l) {
        return std::abs(l.report.difficulty.Score() - target);
    };
    int used = 0;
    for (int round = 0; round < kDailyMaxRounds && used < kDailyMaxTries; ++round) {
        const int before = used;
        // The last round may get fewer tries, so that all rounds together stay within
        // kDailyMaxTries.
        const int budget = std::min(kDailyTriesPerRound, kDailyMaxTries - used);
        std::string roundWhy;
        std::optional<ProvenLevel> level =
            GenerateProvenLevel(DailyParams(date, round), scratchContent, kLevelPath, kLevelName,
                                budget, roundWhy, [&](int tries, int) {
                                    // used grows only through this callback. Adding before turns
                                    // the round's count into a running total: 30 tries from
                                    // earlier rounds and 5 in this one report 35.
                                    used = before + tries;
                                    if (progress) progress(used, kDailyMaxTries);
                                });
        if (!level) {
            // Holds the latest failed round's reason and is not cleared by a later success, so it
            // has meaning only when nothing is returned.
            why = roundWhy;
            continue;
        }
        level->tries = used;  // over every round so far
        if (DifficultyCurve::OnCurve(place, level->report.difficulty.Score())) return level;
        // On equal distances the earlier level stays.
        if (!closest || distance(*level) < distance(*closest)) closest = std::move(level);
    }
    // Proven, if not as near the weekday's difficulty as wished.
    if (closest) closest->tries = used;
    return closest;
}
