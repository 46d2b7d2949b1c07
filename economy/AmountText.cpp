/*
 * Joins prefix and number with nothing between them, so any space wanted there belongs in the
 * prefix.
 */
#include "economy/AmountText.h"

#include "engine/base/FloatText.h"

namespace CurrencySystem {

std::string AmountText(std::string_view prefix, float amount) {
    return std::string(prefix) + engine::ShortestFloatText(amount);
}

}  // namespace CurrencySystem
