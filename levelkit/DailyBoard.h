// DailyBoard: the board of the day. A UTC date seeds the generator, the weekday picks how
// hard it is (easiest on Monday, hardest on Sunday, along the level list's difficulty curve),
// and the level checker proves the board before anyone plays it. The same date gives the
// same level file on every run and every platform: the text is built from integers and the
// generator's own numbers, never from the clock or the locale.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "levelkit/GeneratorParams.h"
#include "levelkit/ProvenLevel.h"

// A calendar date in UTC.
struct DailyDate {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's last

    bool operator==(const DailyDate&) const = default;
};

constexpr int kDailyFirstYear = 2000;
constexpr int kDailyLastYear = 2999;
// A round is one seed's run of layouts up to the first proven board; a date's board is the
// first round's that measures on the weekday's place of the curve, else the nearest proven.
constexpr int kDailyMaxRounds = 8;
constexpr int kDailyTriesPerRound = 20;
constexpr int kDailyMaxTries = 60;  // layouts over all rounds: the time a date may take

// "YYYY-MM-DD" of a real date in kDailyFirstYear..kDailyLastYear; nothing for anything else.
std::optional<DailyDate> ParseDailyDate(const std::string& text);
std::string FormatDailyDate(DailyDate date);
// The UTC date at `seconds` after 1970-01-01 00:00 UTC (negative before it).
DailyDate DailyDateOfUnixTime(int64_t seconds);
// Days from 1970-01-01 to the date (one apart for dates in a row, as a streak counts them).
int64_t DailyDayNumber(DailyDate date);
// 1 for Monday to 7 for Sunday.
int DailyWeekday(DailyDate date);
// The place on the level list's difficulty curve whose target the weekday's board aims at.
int DailyCurveLevel(int weekday);

// The generator's parameters for the date's round: the weekday's board shape, a seed that is
// a fixed function of the date and the round.
GeneratorParams DailyParams(DailyDate date, int round = 0);

// The proven board of the date, its level root named "Daily", made in `scratchContent` (a
// copy of the content folder, see ScratchContent). `progress` hears each try as it starts,
// counted over the rounds, against kDailyMaxTries (a board usually comes well before).
// The board's `tries` counts them all. Nothing when no try passes; `why` then says why the
// last one failed.
std::optional<ProvenLevel> MakeDailyBoard(
    DailyDate date, const std::filesystem::path& scratchContent, std::string& why,
    const std::function<void(int tries, int maxTries)>& progress = {});
