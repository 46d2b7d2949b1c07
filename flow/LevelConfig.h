// LevelConfig: the shipped levels in play order (levels/levels.json) and the level number
// the game loops back to after the last one. An entry may be empty (null).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "flow/GameLevelData.h"

namespace Vellmark::SO {

class LevelConfig : public engine::content::Asset {
public:
    static constexpr const char* kPath = "levels/levels.json";

    // The template file of every non-empty entry of the list at kPath, in order; empty, with
    // `errors` saying why, when the list does not load. The tools walk the levels with it.
    static std::vector<std::string> Paths(engine::content::AssetDatabase& assets,
                                          std::vector<engine::content::Error>& errors);

    int32_t levelNoToLoopFrom = 2;  // 1-based
    std::vector<std::shared_ptr<GameLevelData>> levelSOList;
};

}  // namespace Vellmark::SO
