// How the currency panels write a balance: the prefix, then the amount in the shortest text
// that reads back as the same float ("250", "12.5", "1e+10"), never with fixed decimals.
#pragma once

#include <string>
#include <string_view>

namespace CurrencySystem {

std::string AmountText(std::string_view prefix, float amount);

}  // namespace CurrencySystem
