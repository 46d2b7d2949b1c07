/*
 * Builds the puzzle scene and a level inside a runtime owned by the caller, and offers frame
 * stepping, taps and lookups on it. Load the scene before the level, which is hung under one of
 * the scene's roots, and follow a tap with a Step so that it takes effect. Locating a screw on
 * screen and testing whether a tap would reach it both go through the main camera.
 */
#include "devtools/PuzzleSession.h"

#include "devtools/GameContentTypes.h"
#include "engine/camera/Camera.h"
#include "engine/collision/Physics.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneFiles.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "puzzle/InputController.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"

PuzzleSession::PuzzleSession(engine::Runtime& runtime, std::filesystem::path contentRoot)
    : runtime_(runtime), assets_(std::move(contentRoot)) {
    // Done before anything loads, since scene and level files are read through these types.
    RegisterGameContentTypes();
    RegisterDevtoolsContentTypes();
}

bool PuzzleSession::LoadScene(std::vector<engine::content::Error>& errors) {
    return engine::content::LoadSceneFile(assets_, kScene, errors);
}

engine::GameObject* PuzzleSession::LoadLevel(const std::string& path,
                                             std::vector<engine::content::Error>& errors) {
    auto level = assets_.Load<engine::content::Template>(path, errors);
    if (!level) return nullptr;
    engine::GameObject* parent = nullptr;
    // With several roots of that name the last one wins; with none the level is built without a
    // parent.
    for (const auto& root : runtime_.scenes().GetActiveScene().roots())
        if (root->name() == "Level Parent") parent = root.get();
    engine::GameObject* made =
        engine::content::Instantiate(*level, parent ? parent->transform() : nullptr);
    if (!made) {
        errors.push_back({path, "", "the level could not be built"});
        return nullptr;
    }
    // Only the newest level is remembered, so call UnloadLevel before loading another, or this
    // class loses its hold on the earlier one.
    level_ = made;
    return made;
}

void PuzzleSession::UnloadLevel() {
    if (engine::GameObject* level = level_.Get()) engine::Destroy(level);
}

void PuzzleSession::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        runtime_.Step(kFrame);
}

void PuzzleSession::Tap(glm::vec2 screenPoint) {
    runtime_.input().PointerDown(screenPoint);
    runtime_.input().PointerUp(screenPoint);
}

glm::vec2 PuzzleSession::ScreenPointOf(const ScrewController& screw) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return glm::vec2(0.0f);
    // The head's centre: a little along the screw's axis from where it sits.
    glm::vec3 head = screw.transform()->TransformPoint({0.0f, 0.06f, 0.0f});
    return glm::vec2(camera->WorldToScreenPoint(head));
}

bool PuzzleSession::TapReaches(const ScrewController& screw) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    int mask = 0;
    if (auto* input = runtime_.scenes().FindObjectOfType<InputController>())
        mask = input->layerMask;
    engine::RaycastHit hit;
    engine::Ray ray = camera->ScreenPointToRay(ScreenPointOf(screw));
    if (!engine::Physics::Raycast(ray, hit, InputController::kRayDistance,
                                  static_cast<uint32_t>(mask)))
        return false;
    // The collider must be on the screw's own object: a hit on another object, even a child of the
    // screw, counts as not reached.
    return hit.collider->gameObject() == screw.gameObject();
}

std::vector<ScrewController*> PuzzleSession::Screws() const {
    return runtime_.scenes().FindObjectsOfType<ScrewController>();
}

std::vector<TileController*> PuzzleSession::Tiles() const {
    return runtime_.scenes().FindObjectsOfType<TileController>();
}

std::vector<std::string> PuzzleSession::LevelPaths(engine::content::AssetDatabase& assets,
                                                   std::vector<engine::content::Error>& errors) {
    auto list = assets.Load<LevelList>(kLevelList, errors);
    std::vector<std::string> paths;
    if (!list) return paths;
    // Null entries are skipped, so a list of three with a null second gives two paths, and
    // positions then differ from the list's.
    for (const auto& level : list->levels)
        if (level) paths.push_back(level->path());
    return paths;
}

// Binds the "levels" key of the list file to the member that LevelPaths reads.
ENGINE_ASSET(LevelList, "LevelList") {
    type.Field("levels", &LevelList::levels);
}

void RegisterDevtoolsContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(LevelList);
}
