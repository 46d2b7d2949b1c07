// LevelNumber: the one reading of a level number given from outside the game, so the
// desktop's --level and the page's ?level= take and refuse the same words.
#pragma once

#include <optional>
#include <string_view>

namespace vellmark {

inline constexpr int kMaxLevelNumber = 1000000;

// Decimal digits only, 1 to kMaxLevelNumber: "5abc", "1e10", "+5", " 5" and "" are refused.
std::optional<int> ParseLevelNumber(std::string_view text);

}  // namespace vellmark
