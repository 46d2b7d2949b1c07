// The level list: the input replaces levels/levels.json in a copy of the shipped content,
// and the game's reading of it (the list, then each level's data and template) runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "flow/LevelConfig.h"
#include "fuzz/common/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::FuzzContent& content = fuzzing::FuzzContent::Get();
    content.Write(Vellmark::SO::LevelConfig::kPath, data, size);
    engine::content::AssetDatabase assets(content.root());
    std::vector<engine::content::Error> errors;
    // The list names the templates without reading them; read them as the game would.
    for (const std::string& path : Vellmark::SO::LevelConfig::Paths(assets, errors))
        assets.Load<engine::content::Template>(path, errors);
    return 0;
}
