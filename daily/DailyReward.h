// DailyReward: what a daily win pays, authored as content (daily/Daily.json): gold, paid by the
// won panel in place of the level's reward.
#pragma once

#include <cstdint>

#include "engine/content/Asset.h"

namespace Daily {

class DailyReward : public engine::content::Asset {
public:
    int32_t gold = 0;
};

}  // namespace Daily
