/*
 * Works out the run of won days and moves it to and from the save store, with the last win kept as
 * date text.
 */
#include "daily/DailyStreak.h"

#include <string>

#include "services/save/SaveManager.h"

namespace Daily {

using Vellmark::SaveManager::SaveManager;

StreakState StreakAfterWin(const StreakState& before, UtcDay day) {
    if (!before.lastWon) return {1, day};
    if (day <= *before.lastWon) return before;
    // With a streak of 4 last won on day 100, day 101 gives 5 and day 103 gives 1.
    const int32_t streak = day == *before.lastWon + 1 ? before.streak + 1 : 1;
    return {streak, day};
}

int32_t StreakShownOn(const StreakState& state, UtcDay today) {
    if (!state.lastWon) return 0;
    // A last win dated after today gives a negative difference, so the streak still shows.
    return today - *state.lastWon <= 1 ? state.streak : 0;
}

StreakState LoadStreak() {
    const auto streak = SaveManager::LoadValue<int32_t>(kStreakKey, 0);
    const auto lastWon = ParseUtcDay(SaveManager::LoadValue<std::string>(kLastWonKey, ""));
    if (streak <= 0 || !lastWon) return {};
    return {streak, lastWon};
}

void SaveStreak(const StreakState& state) {
    SaveManager::SaveValue(kStreakKey, state.streak);
    SaveManager::SaveValue(kLastWonKey, state.lastWon ? FormatUtcDay(*state.lastWon) : "");
}

}  // namespace Daily
