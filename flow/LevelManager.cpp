#include "flow/LevelManager.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Managers {

void LevelManager::Awake() {
    ReplaceEarlierInstance(this);
    Reset();
    LoadValues();
    SetMaxLevelCount();
    engine::DontDestroyOnLoad(gameObject());
}

void LevelManager::SetMaxLevelCount() {
    maxLevelCount =
        vellmarkLevelConfig ? static_cast<int32_t>(vellmarkLevelConfig->LevelSOList.size()) : 0;
    OnMaxLevelCountSet();
}

void LevelManager::LoadLevel() {
    LevelManagerBase::LoadLevel();
    std::shared_ptr<Vellmark::SO::GameLevelData> previous = std::move(currentGameLevelData);
    currentGameLevelData = GetCurrentLevelSo();
    // Only the board's template and the next one stay read: all of them would add up over a
    // long session.
    if (previous &&
        (!currentGameLevelData || previous->levelTemplate != currentGameLevelData->levelTemplate))
        previous->ReleaseTemplate();
    LevelGenerator* generator = levelGenerator.Get();
    if (!currentGameLevelData) {
        if (generator) generator->ClearPreviousLevelObjects();
        return;
    }
    // A template that does not build has logged why; there is no level to announce.
    if (!generator || !generator->GenerateLevel(*currentGameLevelData)) return;
    if (OnLevelLoaded.HasListeners()) OnLevelLoaded.Invoke();
}

std::shared_ptr<Vellmark::SO::GameLevelData> LevelManager::GetCurrentLevelSo() {
    if (!vellmarkLevelConfig || vellmarkLevelConfig->LevelSOList.empty()) {
        engine::Log::Warning("LEVEL SO LIST IS NULL OR EMPTY");
        return nullptr;
    }
    std::optional<int> index = CalculatedCurrentLevel();
    if (!index) return nullptr;  // logged: no level can be chosen
    const auto& list = vellmarkLevelConfig->LevelSOList;
    if (*index >= 0 && *index < static_cast<int>(list.size())) {
        const auto& entry = list[static_cast<size_t>(*index)];
        if (!entry) engine::Log::Warning("THERE IS NO LEVEL => " + std::to_string(*index));
        return entry;
    }
    engine::Log::Warning("THERE IS NO LEVEL => " + std::to_string(*index) + " IN LEVEL SO LIST");
    return nullptr;
}

// A missing entry is warned about when the level starts; a template that does not load is
// logged now, with its errors, and again then.
void LevelManager::PreloadNextLevel() {
    if (!vellmarkLevelConfig) return;
    std::optional<int> index = LevelToLoad();
    const auto& list = vellmarkLevelConfig->LevelSOList;
    if (!index || *index < 0 || *index >= static_cast<int>(list.size())) return;
    if (const auto& entry = list[static_cast<size_t>(*index)]) entry->LoadTemplate();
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
