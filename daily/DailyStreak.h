// DailyStreak: the run of consecutive UTC days on which the daily board was won, and where it
// is stored ("DailyStreak", and "DailyLastWon" as the date text of the last day won).
//
// A win the day after the last one won adds one; a win after a gap starts again at 1; a second
// win on the same day changes nothing; a win dated before the last (a clock gone back) changes
// nothing either, so the stored run survives the clock being put right.
#pragma once

#include <cstdint>
#include <optional>

#include "daily/UtcDay.h"

namespace Daily {

struct StreakState {
    int32_t streak = 0;
    std::optional<UtcDay> lastWon;

    bool operator==(const StreakState&) const = default;
};

// The state after a win on `day`.
StreakState StreakAfterWin(const StreakState& before, UtcDay day);
// The streak a player sees on `today`: the stored one while it can still go on (last won
// today or yesterday), else 0.
int32_t StreakShownOn(const StreakState& state, UtcDay today);

inline constexpr const char* kStreakKey = "DailyStreak";
inline constexpr const char* kLastWonKey = "DailyLastWon";

// From the save store; a damaged value (a negative streak, a date that does not parse) reads
// as no streak.
StreakState LoadStreak();
// Into the save store (inside the caller's transaction, when there is one).
void SaveStreak(const StreakState& state);

}  // namespace Daily
