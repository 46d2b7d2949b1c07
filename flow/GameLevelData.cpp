/*
 * Gets level content through the current runtime's asset database: level data by path, its board
 * template, or a template parsed from text. Both ways to a template end in TileDirections::Settle,
 * and a board that fails it is not returned. Files report failure in the log, while text reports
 * it in the caller's error list.
 */
#include "flow/GameLevelData.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/content/TemplateLoader.h"
#include "engine/core/Runtime.h"
#include "puzzle/TileDirections.h"

namespace Vellmark::SO {

namespace {

// Null when no runtime is current. Every caller tests the result before using it.
engine::content::AssetDatabase* PlayingAssets() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return runtime ? engine::content::RuntimeAssets::Of(*runtime) : nullptr;
}

}  // namespace

std::shared_ptr<GameLevelData> GameLevelData::Load(const std::string& path) {
    engine::content::AssetDatabase* assets = PlayingAssets();
    if (!assets) {
        engine::Log::Error("no asset database to load the level '" + path + "' from");
        return nullptr;
    }
    std::vector<engine::content::Error> errors;
    auto level = assets->Load<GameLevelData>(path, errors);
    // The reasons are added only if there are some; otherwise the message ends after "could not be
    // loaded".
    if (!level)
        engine::Log::Error("the level '" + path + "' could not be loaded" +
                           (errors.empty() ? "" : ": " + engine::content::JoinErrors(errors)));
    return level;
}

std::shared_ptr<engine::content::Template> GameLevelData::LoadTemplate() const {
    if (!levelTemplate) return nullptr;
    engine::content::AssetDatabase* assets = PlayingAssets();
    if (!assets) {
        engine::Log::Error("no asset database to load the level '" + levelTemplate.path() +
                           "' from");
        return nullptr;
    }
    std::vector<engine::content::Error> errors;
    auto level = levelTemplate.Load(*assets, errors);
    // The database reports a broken file once; every later attempt still names it.
    if (!level)
        engine::Log::Error("the level '" + levelTemplate.path() + "' could not be loaded" +
                           (errors.empty() ? "" : ": " + engine::content::JoinErrors(errors)));
    // A scene built as a board would bring its cameras and managers along.
    if (level && level->kind != engine::content::TemplateKind::Template) {
        engine::Log::Error("the level '" + levelTemplate.path() +
                           "' is a scene, not a template: it cannot be played");
        return nullptr;
    }
    // Runs on every call, also for a template the database already held. It shares the error list
    // with the load above, so the message can include entries from both.
    if (level && !TileDirections::Settle(*level, levelTemplate.path(), errors)) {
        engine::Log::Error("the level '" + levelTemplate.path() +
                           "' cannot be built: " + engine::content::JoinErrors(errors));
        return nullptr;
    }
    return level;
}

std::shared_ptr<engine::content::Template> GameLevelData::TemplateFromText(
    const std::string& text, const std::string& name, std::vector<engine::content::Error>& errors) {
    engine::content::AssetDatabase* assets = PlayingAssets();
    if (!assets) {
        errors.push_back({name, "", "no asset database to load the level from"});
        return nullptr;
    }
    nlohmann::ordered_json doc;
    if (!engine::content::ParseContentText(text, name, doc, errors)) return nullptr;
    // Checked before the loader runs, so a document of another kind, such as a scene, is refused
    // with an error that points at /kind.
    if (engine::content::DocumentKind(doc) != "template") {
        errors.push_back({name, "/kind", "expected \"kind\": \"template\""});
        return nullptr;
    }
    std::shared_ptr<engine::content::Template> level;
    // The JSON library throws when a value has the wrong type, such as text where a number is
    // read. Catching it here leaves the caller one way to learn of failure: null and an entry in
    // errors.
    try {
        level = engine::content::LoadTemplateDocument(
            doc, name, engine::content::TemplateKind::Template, *assets, errors);
    } catch (const nlohmann::json::exception& e) {
        errors.push_back({name, "", std::string("unreadable content: ") + e.what()});
        return nullptr;
    }
    // Stricter than LoadTemplate: one error refuses the level even if a template came back.
    // Entries already in the list count too, so pass an empty one.
    if (!level || !errors.empty() || !TileDirections::Settle(*level, name, errors)) return nullptr;
    return level;
}

void GameLevelData::ReleaseTemplate() const {
    // Releasing goes by path, so it concerns every level data that names the same template.
    // Without a runtime or a template it does nothing.
    engine::content::AssetDatabase* assets = PlayingAssets();
    if (assets && levelTemplate) assets->Release(levelTemplate.path());
}

}  // namespace Vellmark::SO
