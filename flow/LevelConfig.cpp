#include "flow/LevelConfig.h"

namespace Vellmark::SO {

std::vector<std::string> LevelConfig::Paths(engine::content::AssetDatabase& assets,
                                            std::vector<engine::content::Error>& errors) {
    auto config = assets.Load<LevelConfig>(kPath, errors);
    std::vector<std::string> paths;
    if (!config) return paths;
    paths.reserve(config->levelSOList.size());
    bool broken = false;
    for (const LevelEntry& entry : config->levelSOList) {
        std::shared_ptr<GameLevelData> level = entry.Load(assets, errors);
        broken = broken || (entry && !level);
        if (level && level->levelTemplate) paths.push_back(level->levelTemplate.path());
    }
    // A tool walks the whole list or none of it, as when every entry was read with the list.
    if (broken) paths.clear();
    return paths;
}

std::shared_ptr<GameLevelData> LevelConfig::Level(size_t index) const {
    if (index >= levelSOList.size() || !levelSOList[index]) return nullptr;
    return GameLevelData::Load(levelSOList[index].path());
}

}  // namespace Vellmark::SO
