#include "flow/LevelManager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Managers {

void LevelManager::Awake() {
    ReplaceEarlierInstance(this);
    Reset();
    LoadValues();
    SetMaxLevelCount();
    engine::DontDestroyOnLoad(gameObject());
}

void LevelManager::Update() {
    if (preload_ && preload_->Ready()) FinishPreload();
}

void LevelManager::SetMaxLevelCount() {
    maxLevelCount =
        vellmarkLevelConfig ? static_cast<int32_t>(vellmarkLevelConfig->levelSOList.size()) : 0;
    OnMaxLevelCountSet();
}

// A level that does not build is passed over with a warning and the next one is played: the
// game never stops on a broken level. Each entry of the list is tried once at most.
void LevelManager::LoadLevel() {
    const size_t entries = vellmarkLevelConfig ? vellmarkLevelConfig->levelSOList.size() : 0;
    for (size_t tried = 1;; ++tried) {
        std::optional<int> index;
        if (TryLoadLevel(index) || !index) return;
        if (tried >= entries) {
            engine::Log::Error("no level of " + std::string(Vellmark::SO::LevelConfig::kPath) +
                               " builds: there is nothing to play");
            return;
        }
        engine::Log::Warning("level index " + std::to_string(*index) + " (level " +
                             std::to_string(int64_t{levelCounter} + 1) +
                             ") does not build: the next level is played");
        SetNextLevel();
    }
}

bool LevelManager::TryLoadLevel(std::optional<int>& index) {
    FinishPreload();
    LevelManagerBase::LoadLevel();
    std::shared_ptr<Vellmark::SO::GameLevelData> previous = std::move(currentGameLevelData);
    currentGameLevelData = GetCurrentLevelSo(index);
    if (previous && previous != currentGameLevelData) Release(*previous);
    LevelGenerator* generator = levelGenerator.Get();
    if (!currentGameLevelData) {
        if (generator) generator->ClearPreviousLevelObjects();
        return false;
    }
    // A template that does not build has logged why; there is no level to announce.
    if (!generator) return true;  // nothing to build on: not the level's fault
    if (!generator->GenerateLevel(*currentGameLevelData)) return false;
    if (onLevelLoaded.HasListeners()) onLevelLoaded.Invoke();
    return true;
}

std::shared_ptr<Vellmark::SO::GameLevelData> LevelManager::GetCurrentLevelSo(
    std::optional<int>& index) {
    index.reset();
    if (!vellmarkLevelConfig || vellmarkLevelConfig->levelSOList.empty()) {
        engine::Log::Warning("LEVEL SO LIST IS NULL OR EMPTY");
        return nullptr;
    }
    index = CalculatedCurrentLevel();
    if (!index) return nullptr;  // logged: no level can be chosen
    const auto& list = vellmarkLevelConfig->levelSOList;
    if (*index >= 0 && *index < static_cast<int>(list.size())) {
        if (!list[static_cast<size_t>(*index)]) {
            engine::Log::Warning("THERE IS NO LEVEL => " + std::to_string(*index) + " (level " +
                                 std::to_string(int64_t{levelCounter} + 1) + "): entry " +
                                 std::to_string(*index) + " of " +
                                 Vellmark::SO::LevelConfig::kPath + " is empty");
            return nullptr;
        }
        return vellmarkLevelConfig->Level(static_cast<size_t>(*index));  // logged when broken
    }
    engine::Log::Warning("THERE IS NO LEVEL => " + std::to_string(*index) +
                         " IN LEVEL SO LIST: " + Vellmark::SO::LevelConfig::kPath + " holds " +
                         std::to_string(list.size()) + " entries");
    return nullptr;
}

// A missing entry is warned about when the level starts; a level that does not load is
// logged when the preload is taken in, with its errors, and again then.
void LevelManager::PreloadNextLevel() {
    if (!vellmarkLevelConfig) return;
    std::optional<int> index = LevelToLoad();
    const auto& list = vellmarkLevelConfig->levelSOList;
    if (!index || *index < 0 || *index >= static_cast<int>(list.size())) return;
    const auto& entry = list[static_cast<size_t>(*index)];
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    engine::content::AssetDatabase* assets =
        runtime ? engine::content::RuntimeAssets::Of(*runtime) : nullptr;
    if (!entry || !assets || IsRead(*assets, entry.path())) return;
    FinishPreload();  // one read ahead at a time, each on the database as the last left it
    preload_ = std::make_unique<TemplatePreload>(*assets, entry.path());
}

bool LevelManager::IsRead(engine::content::AssetDatabase& assets, const std::string& level) {
    if (!assets.IsLoaded(level)) return false;
    std::vector<engine::content::Error> errors;
    auto data = assets.Load<Vellmark::SO::GameLevelData>(level, errors);
    return !data || !data->levelTemplate || data->levelTemplate.IsLoaded(assets);
}

void LevelManager::FinishPreload() {
    if (!preload_) return;
    preload_->TakeIn();
    preload_.reset();
}

void LevelManager::Release(const Vellmark::SO::GameLevelData& previous) const {
    if (!currentGameLevelData || previous.levelTemplate != currentGameLevelData->levelTemplate)
        previous.ReleaseTemplate();
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    engine::content::AssetDatabase* assets =
        runtime ? engine::content::RuntimeAssets::Of(*runtime) : nullptr;
    if (assets && !previous.path().empty()) assets->Release(previous.path());
}

void LevelManager::LoadLevelForEdit() {
    if (!currentGameLevelData) {
        engine::Log::Warning("There is no level on inspector ! Level couldn't be loaded.");
        return;
    }
    if (LevelGenerator* generator = levelGenerator.Get())
        generator->GenerateLevel(*currentGameLevelData);
}

void LevelManager::ClearTestLevel() {
    if (LevelGenerator* generator = levelGenerator.Get()) generator->ClearPreviousLevelObjects();
}

}  // namespace Managers
