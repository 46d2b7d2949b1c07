// LevelList: the shipped levels in order (levels/levels.json), until the level manager
// brings the game's level configuration.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"

class LevelList : public engine::content::Asset {
public:
    static constexpr const char* kPath = "levels/levels.json";

    // Every level file of the list at kPath, in order; empty, with `errors` saying why,
    // when the list does not load.
    static std::vector<std::string> Paths(engine::content::AssetDatabase& assets,
                                          std::vector<engine::content::Error>& errors);

    std::vector<std::shared_ptr<engine::content::Template>> levels;
};

// Registers the level flow's content types (the level list) with content loading.
void RegisterFlowContentTypes();
