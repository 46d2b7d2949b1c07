/*
 * Walks from the installer and the level list down to each level's template and collects whatever
 * would stop a level from being played. CheckPlayable opens one AssetDatabase on the content root
 * and hands it to both checks, which append to one shared problem vector. Errors from loading go
 * to local vectors instead, and are either quoted inside a problem's message or left out.
 */
#include "app/content_check/PlayableCheck.h"

#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "flow/ConfigInstaller.h"
#include "flow/LevelConfig.h"
#include "puzzle/TileDirections.h"

namespace {

using engine::content::AssetDatabase;
using engine::content::Error;
using Vellmark::SO::GameLevelData;
using Vellmark::SO::LevelConfig;

constexpr const char* kInstallerPath = "config/ConfigInstaller.json";

// The level's template loads as a template; the file that refers to it is the one named.
void CheckLevel(AssetDatabase& assets, const GameLevelData& level, const std::string& from,
                const std::string& place, std::vector<Error>& problems) {
    // A level with an empty path has no file of its own to name, so its problems are filed under
    // `from`.
    const std::string& own = level.path().empty() ? from : level.path();
    const std::string& path = level.levelTemplate.path();
    if (path.empty()) {
        problems.push_back({own, "/levelTemplate", "the level has no template"});
        return;
    }
    // Both sides are normalized so that two spellings of one path still count as the same file.
    if (AssetDatabase::Normalize(path) == AssetDatabase::Normalize(own)) {
        problems.push_back({own, "/levelTemplate", "the level's template is the level itself"});
        return;
    }
    std::vector<Error> errors;
    auto board = assets.Load<engine::content::Template>(path, errors);
    if (board && board->kind == engine::content::TemplateKind::Template) {
        TileDirections::Settle(*board, path, problems);
        return;
    }
    // Either the file loaded as the wrong kind or there is no object at all; in the second case
    // the loader's first error is quoted if it left one.
    std::string why = board ? "it is a scene, not a template"
                            : (errors.empty() ? "it does not load" : errors.front().ToString());
    problems.push_back({own, "/levelTemplate",
                        "'" + path + "' cannot be played as a level (" + why + "); listed at " +
                            from + " " + place});
}

void CheckLevelList(AssetDatabase& assets, std::vector<Error>& problems) {
    std::vector<Error> errors;
    std::shared_ptr<LevelConfig> list = assets.Load<LevelConfig>(LevelConfig::kPath, errors);
    if (!list) return;  // reported by the file check
    if (list->levelSOList.empty()) {
        problems.push_back({LevelConfig::kPath, "/LevelSOList", "the level list is empty"});
        return;
    }
    for (size_t i = 0; i < list->levelSOList.size(); ++i) {
        // The index counts from zero, so the third entry is reported as /LevelSOList/2.
        const std::string place = "/LevelSOList/" + std::to_string(i);
        const Vellmark::SO::LevelEntry& entry = list->levelSOList[i];
        if (!entry) {
            problems.push_back({LevelConfig::kPath, place, "the entry is null: no level to play"});
            // Going on to the next entry, rather than returning, lets one run report every bad
            // entry.
            continue;
        }
        // A fresh vector for each entry keeps an earlier entry's load error out of this one's
        // message.
        std::vector<Error> unread;
        std::shared_ptr<GameLevelData> level = entry.Load(assets, unread);
        if (level) {
            CheckLevel(assets, *level, LevelConfig::kPath, place, problems);
            continue;
        }
        // A file that is there reports its own errors in the file check; a missing one only here.
        std::string why = unread.empty() ? "" : " (" + unread.front().ToString() + ")";
        problems.push_back({LevelConfig::kPath, place + "/asset",
                            "asset '" + entry.path() + "' could not be loaded" + why});
    }
}

void CheckInstaller(AssetDatabase& assets, std::vector<Error>& problems) {
    std::vector<Error> errors;
    std::shared_ptr<ConfigInstaller> installer =
        assets.Load<ConfigInstaller>(kInstallerPath, errors);
    // The null test comes first because a failed load gives no installer whose level list could be
    // read.
    if (installer && !installer->levelConfig)
        problems.push_back({kInstallerPath, "/levelConfig",
                            "the installer has no level list: the game has no levels"});
}

}  // namespace

std::vector<Error> CheckPlayable(const std::filesystem::path& root) {
    AssetDatabase assets(root);
    std::vector<Error> problems;
    CheckInstaller(assets, problems);
    CheckLevelList(assets, problems);
    return problems;
}
