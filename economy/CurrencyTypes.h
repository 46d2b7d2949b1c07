// The enums that identify a currency. A currency is the triple (CurrencyType,
// SoftCurrencyType, HardCurrencyType); the inactive half of the triple is Null.
//
// The underlying type is fixed so that any 32-bit value read from content or passed by a
// caller is a valid enum object: values outside the members are caught by the lookups,
// never undefined.
#pragma once

#include <cstdint>

namespace CurrencySystem {

enum class CurrencyType : int32_t { Null = 0, Soft = 1, Hard = 2 };
enum class SoftCurrencyType : int32_t { Null = 0, Dollar = 1, Gold = 2 };
enum class HardCurrencyType : int32_t { Null = 0, Gem = 1 };

}  // namespace CurrencySystem
