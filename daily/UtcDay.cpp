/*
 * Converts between day counts, date text and Unix seconds by the calendar of std::chrono, with no
 * time zone involved.
 */
#include "daily/UtcDay.h"

#include <chrono>
#include <cstdio>

namespace Daily {

namespace {

// Indexes without a bounds check, so the caller must have checked the length first.
bool IsDigits(const std::string& text, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

int Number(const std::string& text, size_t from, size_t count) {
    // The digits are checked beforehand, so stoi has nothing to throw on.
    return std::stoi(text.substr(from, count));
}

}  // namespace

std::optional<UtcDay> ParseUtcDay(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !IsDigits(text, 0, 4) ||
        !IsDigits(text, 5, 2) || !IsDigits(text, 8, 2))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{Number(text, 0, 4)},
                                           std::chrono::month{unsigned(Number(text, 5, 2))},
                                           std::chrono::day{unsigned(Number(text, 8, 2))}};
    // Turns down text of the right shape that is no real date, such as 2023-02-30.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

std::string FormatUtcDay(UtcDay day) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

// Second -1 gives -(86400 / 86400) = -1, -86400 also gives -1, and -86401 gives -2.
UtcDay UtcDayOfUnixTime(int64_t seconds) {
    // Floor division: a second before the epoch is still on 1969-12-31.
    return seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
}

}  // namespace Daily
