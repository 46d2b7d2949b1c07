#include "economy/LevelCoinContainer.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"

namespace CurrencySystem {

int32_t LevelCoinContainer::RewardForLevel(int32_t playedLevelCount) const {
    // Widened first: the count comes from the store and may be as low as INT32_MIN.
    const int64_t index = std::max<int64_t>(int64_t{playedLevelCount} - 1, 0);
    if (index < static_cast<int64_t>(levelCoinList.size()))
        return levelCoinList[static_cast<size_t>(index)];
    return infiniteCoinAmount;
}

ENGINE_ASSET(LevelCoinContainer, "LevelCoinContainer") {
    type.Field("LevelCoinList", &LevelCoinContainer::levelCoinList);
    type.Field("InfiniteCoinAmount", &LevelCoinContainer::infiniteCoinAmount);
}

}  // namespace CurrencySystem
