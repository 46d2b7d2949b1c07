/*
 * Gives the runtime an asset database to play from, then brings up the game scene and builds,
 * clears, steps and taps levels in it. LoadScene comes first, because the level parent is looked
 * up among the active scene's roots. Taps and destruction take effect as frames run, so Step has
 * to follow them.
 */
#include "flow/LevelSession.h"

#include "engine/collision/MouseEvents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/content/SceneFiles.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/GameSceneContext.h"
#include "flow/LevelGenerator.h"
#include "flow/LevelSetupHandler.h"
#include "puzzle/BoardModel.h"
#include "puzzle/TileDirections.h"

// Members are initialised in the order the class declares them, so ownAssets_ must stay declared
// ahead of assets_, which binds to the object it owns.
LevelSession::LevelSession(engine::Runtime& runtime, std::filesystem::path contentRoot)
    : runtime_(runtime),
      ownAssets_(std::make_unique<engine::content::AssetDatabase>(std::move(contentRoot))),
      assets_(*ownAssets_) {
    engine::content::RuntimeAssets::Attach(runtime_, assets_);
}

LevelSession::LevelSession(engine::Runtime& runtime, engine::content::AssetDatabase& assets)
    : runtime_(runtime), assets_(assets) {
    engine::content::RuntimeAssets::Attach(runtime_, assets_);
    // Whoever plays the scene picks presses as the game does: once a frame, before Update.
    engine::MouseEvents::Of(runtime_);
}

LevelSession::~LevelSession() {
    // The destructor body runs before the members go, so a database the session owns still exists
    // while it is detached.
    engine::content::RuntimeAssets::Detach(runtime_, assets_);
}

bool LevelSession::LoadScene(std::vector<engine::content::Error>& errors, Levels levels) {
    engine::SceneManager& scenes = runtime_.scenes();
    if (scenes.sceneCountInBuildSettings() == 0 &&
        !engine::content::RegisterBuildList(scenes, assets_, errors))
        return false;
    const engine::SceneManager::Entry* entry = scenes.BuildEntry(kSceneBuildIndex);
    // The index is fixed in code but the build list is content; the name check keeps a reordered
    // list from opening another scene.
    if (!entry || entry->name != "Game") {
        errors.push_back({"build.json", "/scenes/" + std::to_string(kSceneBuildIndex),
                          std::string("the game scene must be here (") + kScene + ")"});
        return false;
    }
    scenes.LoadSceneNow(kSceneBuildIndex);
    GameSceneContext* context = GameSceneContext::Of(scenes.GetActiveScene());
    // This has to happen before the first Step, in which the handler's Start would begin a level
    // of its own.
    if (levels == Levels::FromCaller && context)
        if (auto* handler = context->Bound<LevelSetupHandler>()) handler->SetEnabled(false);
    return true;
}

engine::GameObject* LevelSession::LoadLevel(const std::string& path,
                                            std::vector<engine::content::Error>& errors) {
    auto level = assets_.Load<engine::content::Template>(path, errors);
    // A failure here or in the build below leaves level_ untouched, so level() still gives the
    // level loaded before.
    if (!level || !TileDirections::Settle(*level, path, errors)) return nullptr;
    engine::GameObject* parent = LevelParent();
    engine::GameObject* made =
        engine::content::Instantiate(*level, parent ? parent->transform() : nullptr);
    if (!made) {
        errors.push_back({path, "", "the level could not be built"});
        return nullptr;
    }
    BoardModel::EnsureOn(*made);
    level_ = made;
    return made;
}

// Whatever is under the level parent goes, whether this session or the level manager put it
// there.
void LevelSession::UnloadLevel() {
    // A level built while the scene had no level parent is not among that parent's children, so it
    // is destroyed separately.
    if (engine::GameObject* level = level_.Get()) engine::Destroy(level);
    if (engine::GameObject* parent = LevelParent())
        Managers::LevelGenerator::ClearLevelObjects(parent->transform());
}

engine::GameObject* LevelSession::LevelParent() const {
    for (const auto& root : runtime_.scenes().GetActiveScene().roots())
        if (root->name() == kLevelParent) return root.get();
    return nullptr;
}

void LevelSession::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        runtime_.Step(kFrame);
}

void LevelSession::Tap(glm::vec2 screenPoint) {
    runtime_.input().PointerDown(screenPoint);
    runtime_.input().PointerUp(screenPoint);
}
