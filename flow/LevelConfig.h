// LevelConfig: the shipped levels in play order (levels/levels.json) and the level number
// the game loops back to after the last one. An entry may be empty (null).
// An entry names its level-data file, read when the level is used (LevelEntry).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "flow/GameLevelData.h"
#include "flow/LevelEntry.h"

namespace Vellmark::SO {

class LevelConfig : public engine::content::Asset {
public:
    static constexpr const char* kPath = "levels/levels.json";

    // The template file of every non-empty entry of the list at kPath, in order; empty, with
    // `errors` saying why, when the list or one of its entries does not load. The tools walk
    // the levels with it.
    static std::vector<std::string> Paths(engine::content::AssetDatabase& assets,
                                          std::vector<engine::content::Error>& errors);

    // The level data of entry `index`, from the current runtime's asset database; null for an
    // empty entry or one out of range, and null with the reason logged when it does not load.
    std::shared_ptr<GameLevelData> Level(size_t index) const;

    int32_t levelNoToLoopFrom = 2;  // 1-based
    std::vector<LevelEntry> levelSOList;
};

}  // namespace Vellmark::SO
