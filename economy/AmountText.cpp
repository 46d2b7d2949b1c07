#include "economy/AmountText.h"

#include <array>
#include <charconv>

namespace CurrencySystem {

std::string AmountText(std::string_view prefix, float amount) {
    // Enough for the longest shortest-form float ("-1.17549435e-38") and then some.
    std::array<char, 32> digits{};
    auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), amount);
    std::string text(prefix);
    if (error == std::errc()) text.append(digits.data(), end);
    return text;
}

}  // namespace CurrencySystem
