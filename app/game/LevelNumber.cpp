#include "app/game/LevelNumber.h"

#include <algorithm>
#include <charconv>

namespace vellmark {

std::optional<int> ParseLevelNumber(std::string_view text) {
    // from_chars takes a leading minus sign; a level number has none.
    bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                               [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) return std::nullopt;
    int level = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (level < 1 || level > kMaxLevelNumber) return std::nullopt;
    return level;
}

}  // namespace vellmark
