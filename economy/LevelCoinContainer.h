// LevelCoinContainer: the gold a won level pays, authored as a configuration asset.
//
// The n-th completed level pays LevelCoinList[n - 1]; every level past the end of the list
// pays InfiniteCoinAmount. A count below 1 (a store that lost its progress) pays as the
// first level does.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/Asset.h"

namespace CurrencySystem {

class LevelCoinContainer : public engine::content::Asset {
public:
    std::vector<int32_t> levelCoinList;
    int32_t infiniteCoinAmount = 100;

    // The reward of the `playedLevelCount`-th completed level (counted from 1).
    int32_t RewardForLevel(int32_t playedLevelCount) const;
};

}  // namespace CurrencySystem
