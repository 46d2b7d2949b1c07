/*
 * Loads the level list asset and turns it into template file paths, with its "levels" field bound
 * for content loading.
 */
#include "flow/LevelList.h"

#include "engine/content/TypeBuilder.h"

std::vector<std::string> LevelList::Paths(engine::content::AssetDatabase& assets,
                                          std::vector<engine::content::Error>& errors) {
    auto list = assets.Load<LevelList>(kPath, errors);
    std::vector<std::string> paths;
    if (!list) return paths;
    // Null entries are skipped, so positions can shift: {a, null, b} gives b at 1.
    for (const auto& level : list->levels)
        if (level) paths.push_back(level->path());
    return paths;
}

ENGINE_ASSET(LevelList, "LevelList") {
    type.Field("levels", &LevelList::levels);
}

void RegisterFlowContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(LevelList);
}
