// GameLevelData: one level as content — the template of its whole board. The template is
// named by path and read when the level is played or preloaded, not when the level list
// loads, so that loading the game scene does not read every level.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Template.h"

namespace Vellmark::SO {

class GameLevelData : public engine::content::Asset {
public:
    // The level data at `path` from the current runtime's asset database (RuntimeAssets), read
    // on the first call; null with the reason logged when it does not load.
    static std::shared_ptr<GameLevelData> Load(const std::string& path);

    // From the current runtime's asset database (RuntimeAssets), read on the first call; null
    // with the reason logged when there is no template or it does not load.
    std::shared_ptr<engine::content::Template> LoadTemplate() const;
    // A level file's text held in memory (the daily board), read as `name` with the current
    // runtime's asset database for what it names; null with the problem in `errors` when it
    // is not a template that builds.
    static std::shared_ptr<engine::content::Template> TemplateFromText(
        const std::string& text, const std::string& name,
        std::vector<engine::content::Error>& errors);
    // Lets the database forget the template (a board built from it keeps nothing of it).
    void ReleaseTemplate() const;

    engine::content::AssetRef<engine::content::Template> levelTemplate;
};

}  // namespace Vellmark::SO
