#include "flow/LevelManagerBase.h"

#include <algorithm>
#include <string>

#include "core/Keys.h"
#include "engine/base/Log.h"
#include "services/save/SaveManager.h"

namespace Managers {
namespace {

using Save = Vellmark::SaveManager::SaveManager;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void RemoveValue(std::vector<int>& list, int value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

// A position in a list of `count` entries, also for a negative `value`.
int Wrap(int value, int count) {
    int p = value % count;
    return p < 0 ? p + count : p;
}

}  // namespace

void LevelManagerBase::LoadValues() {
    levelCounter = Save::LoadValue<int32_t>(Keys::PLAYED_LEVEL_COUNT, 0);
    currentLevelIndex = Save::LoadValue<int32_t>(Keys::CURRENT_LEVEL, 0);
}

void LevelManagerBase::SaveValues() {
    Save::SaveValue(Keys::PLAYED_LEVEL_COUNT, levelCounter);
    Save::SaveValue(Keys::CURRENT_LEVEL, currentLevelIndex);
}

void LevelManagerBase::LoadLevel() {
    isRestarted = false;
    SaveValues();
    SetState(LevelState::Init);
}

void LevelManagerBase::LoadCurrentLevel() {
    std::optional<int> level = CalculatedCurrentLevel();
    // A level start that was not preceded by a completion moves on rather than repeat.
    if (level && level == prevLoadedLevelIndex && !isRestarted) SetNextLevel();
    prevLoadedLevelIndex = CalculatedCurrentLevel();
    LoadLevel();
    startByLevelNumber = false;
}

void LevelManagerBase::LoadNextLevel() {
    SetNextLevel();
    LoadCurrentLevel();
}

void LevelManagerBase::SetNextLevel() {
    ++levelCounter;
    ++currentLevelIndex;
    SaveValues();
}

void LevelManagerBase::JumpToLevelNumber(int number) {
    levelCounter = number - 1;
    currentLevelIndex = number - 1;
    SaveValues();
}

void LevelManagerBase::OnMaxLevelCountSet() {
    LoopLevelNumberCheck();
    SetLevelIndexLists();
}

LevelManagerBase::LevelConfigRemoteData& LevelManagerBase::LevelOptions() {
    if (auto* holder = remoteConfigData.Get()) return holder->levelConfig.value;
    return ownOptions_;
}

void LevelManagerBase::LoopLevelNumberCheck() {
    LevelConfigRemoteData& options = LevelOptions();
    if (options.levelToLoopFrom < 0)
        engine::Log::Warning("'levelToLoopFrom' " + std::to_string(options.levelToLoopFrom) +
                             " on Remote Manager Level Config is below 1: the level list's "
                             "loop point is used");
    // A remote record that names no loop point (the authored default holds 0) must not
    // replace the level list's with a number nobody chose.
    const bool remoteNamesLoop = useRemoteLevelConfig && options.levelToLoopFrom > 0;
    if (!remoteNamesLoop && vellmarkLevelConfig)
        options.levelToLoopFrom = vellmarkLevelConfig->levelNoToLoopFrom;
    if (options.levelToLoopFrom > maxLevelCount) {
        engine::Log::Warning(
            "'levelToLoopFrom' variable on Remote Manager Level Config should assign to be "
            "between '1' & maxLevelCount ! It has been set as '1' to loop from start level");
        options.levelToLoopFrom = 1;
    }
}

void LevelManagerBase::SetLevelIndexLists() {
    LevelConfigRemoteData& options = LevelOptions();
    for (int i = 0; i < maxLevelCount; ++i) {
        levelIndexesToUse.push_back(i);
        if (i > options.levelToLoopFrom - 2) levelIndexesToUseAfterLoop.push_back(i);
    }
    for (const auto& entry : options.levelConfigs) {
        if (entry.isEnabled) continue;
        --maxLevelCount;
        const int index = entry.levelNumber - 1;
        if (!Contains(levelIndexesToUse, index)) {
            engine::Log::Warning("There is no 'Level => (" + std::to_string(entry.levelNumber) +
                                 ")' so it couldn't be removed from game on RemoteManager "
                                 "LevelConfig !");
            return;
        }
        RemoveValue(levelIndexesToUse, index);
        RemoveValue(levelIndexesToUseAfterLoop, index);
    }
}

std::optional<int> LevelManagerBase::CalculatedCurrentLevel() {
    startByLevelNumber = false;
    currentLevelIndex = Save::LoadValue<int32_t>(Keys::CURRENT_LEVEL, 0);
    std::optional<ListPlace> place = PlaceFor(levelCounter, currentLevelIndex);
    if (!place) {
        engine::Log::Error(kNoLevelToPlay);
        return std::nullopt;
    }
    currentLevelIndex = place->position;
    return place->level;
}

// As LoadCurrentLevel decides it: a start that repeats the level before moves on first.
std::optional<int> LevelManagerBase::LevelToLoad() {
    std::optional<ListPlace> place =
        PlaceFor(levelCounter, Save::LoadValue<int32_t>(Keys::CURRENT_LEVEL, 0));
    if (place && place->level == prevLoadedLevelIndex && !isRestarted)
        place = PlaceFor(levelCounter + 1, place->position + 1);
    if (!place) return std::nullopt;
    return place->level;
}

std::optional<LevelManagerBase::ListPlace> LevelManagerBase::PlaceFor(int counter, int stored) {
    const bool looped = counter >= maxLevelCount;
    const std::vector<int>& list = looped ? levelIndexesToUseAfterLoop : levelIndexesToUse;
    // No levels counted while the counter is below the count: a damaged counter.
    if (list.empty() || (!looped && maxLevelCount <= 0)) return std::nullopt;
    // Before the loop maxLevelCount is at least 1 (the counter is below it) and at most the
    // list's size, so the position lies in the list.
    const int p =
        looped ? Wrap(counter + 1 - LevelOptions().levelToLoopFrom, static_cast<int>(list.size()))
               : Wrap(stored, maxLevelCount);
    return ListPlace{p, list[static_cast<size_t>(p)]};
}

}  // namespace Managers
