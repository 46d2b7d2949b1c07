// UtcDay: a calendar day in UTC as a count of days since 1970-01-01, and its "YYYY-MM-DD"
// text. The streak counts in these days; the date text is what names a daily board.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Daily {

using UtcDay = int64_t;

// Only a real date written exactly as YYYY-MM-DD; nothing otherwise.
std::optional<UtcDay> ParseUtcDay(const std::string& text);
std::string FormatUtcDay(UtcDay day);
UtcDay UtcDayOfUnixTime(int64_t seconds);

}  // namespace Daily
