#include "flow/LevelManagerBase.h"

#include <algorithm>
#include <string>

#include "core/Keys.h"
#include "engine/base/Contains.h"
#include "engine/base/Log.h"
#include "services/save/SaveManager.h"

namespace Managers {
namespace {

using Save = Vellmark::SaveManager::SaveManager;

// A position in a list of `count` entries, also for a negative `value`.
int Wrap(int64_t value, int64_t count) {
    const int64_t p = value % count;
    return static_cast<int>(p < 0 ? p + count : p);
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
    // The restart flag serves one start. Left set, it would let the next start repeat the level
    // too.
    isRestarted = false;
    SaveValues();
    SetState(LevelState::Init);
}

void LevelManagerBase::LoadCurrentLevel() {
    std::optional<int> level = CalculatedCurrentLevel();
    // A level start that was not preceded by a completion moves on rather than repeat.
    if (level && level == prevLoadedLevelIndex && !isRestarted && SkipChangesLevel(*level))
        SetNextLevel();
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
    // Level 1 means counter 0 and position 0. A number past the last level needs no check here,
    // since PlaceFor wraps it.
    levelCounter = number - 1;
    currentLevelIndex = number - 1;
    SaveValues();
}

void LevelManagerBase::OnMaxLevelCountSet() {
    // The loop point must be settled first: SetLevelIndexLists reads it to fill the second list.
    LoopLevelNumberCheck();
    SetLevelIndexLists();
}

// Returned by reference, so LoopLevelNumberCheck changes the holder's own record when there is
// one.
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
    if (!remoteNamesLoop && vellmarkLevelConfig) {
        options.levelToLoopFrom = vellmarkLevelConfig->levelNoToLoopFrom;
        if (options.levelToLoopFrom < 1) {
            engine::Log::Warning("'levelNoToLoopFrom' " + std::to_string(options.levelToLoopFrom) +
                                 " of the level list is below 1: it has been set as '1' to "
                                 "loop from start level");
            options.levelToLoopFrom = 1;
        }
    }
    if (options.levelToLoopFrom > maxLevelCount) {
        engine::Log::Warning(
            "'levelToLoopFrom' variable on Remote Manager Level Config should assign to be "
            "between '1' & maxLevelCount ! It has been set as '1' to loop from start level");
        options.levelToLoopFrom = 1;
    }
    // Without a level list or a remote record, nothing above set it.
    if (options.levelToLoopFrom < 1) options.levelToLoopFrom = 1;
}

void LevelManagerBase::SetLevelIndexLists() {
    const int templates = maxLevelCount;
    BuildIndexLists(templates, true);
    // Switches that leave a list empty would leave nothing to play, for good or after the
    // loop: the level list is played as it stands instead.
    if (templates > 0 && (levelIndexesToUse.empty() || levelIndexesToUseAfterLoop.empty())) {
        engine::Log::Warning("the levels the remote level config leaves on cannot be played (" +
                             std::string(levelIndexesToUse.empty()
                                             ? "every level is off"
                                             : "every level from the loop point on is off") +
                             "): the level list is played without its switches");
        BuildIndexLists(templates, false);
    }
}

void LevelManagerBase::BuildIndexLists(int templates, bool applySwitches) {
    LevelConfigRemoteData& options = LevelOptions();
    maxLevelCount = templates;
    // A flag per level, so that each switch costs the same however long the list is.
    std::vector<bool> off(static_cast<size_t>(std::max(templates, 0)), false);
    if (applySwitches)
        for (const auto& entry : options.levelConfigs) {
            if (entry.isEnabled) continue;
            // An unknown or repeated entry is passed over: the entries after it still count.
            const bool known = entry.levelNumber >= 1 && entry.levelNumber <= templates;
            if (!known || off[static_cast<size_t>(entry.levelNumber - 1)]) {
                engine::Log::Warning("There is no 'Level => (" + std::to_string(entry.levelNumber) +
                                     ")' so it couldn't be removed from game on RemoteManager "
                                     "LevelConfig !");
                continue;
            }
            off[static_cast<size_t>(entry.levelNumber - 1)] = true;
            --maxLevelCount;
        }
    FillIndexLists(off, options.levelToLoopFrom);
}

void LevelManagerBase::FillIndexLists(const std::vector<bool>& off, int loopFrom) {
    levelIndexesToUse.clear();
    levelIndexesToUseAfterLoop.clear();
    levelIndexesToUse.reserve(off.size());
    levelIndexesToUseAfterLoop.reserve(off.size());
    for (size_t i = 0; i < off.size(); ++i) {
        if (off[i]) continue;
        const int level = static_cast<int>(i);
        levelIndexesToUse.push_back(level);
        if (level >= loopFrom - 1) levelIndexesToUseAfterLoop.push_back(level);
    }
}

void LevelManagerBase::CheckLevelCounter() {
    if (levelCounter >= 0 && levelCounter <= kMaxLevelCounter) return;
    engine::Log::Warning("'playedLevelCount' " + std::to_string(levelCounter) +
                         " in the save store is outside 0 to " + std::to_string(kMaxLevelCounter) +
                         ": play starts again from 0");
    // The stored position goes with it, or the board would not be the label's level.
    levelCounter = 0;
    currentLevelIndex = 0;
    SaveValues();
}

std::optional<int> LevelManagerBase::CalculatedCurrentLevel() {
    startByLevelNumber = false;
    CheckLevelCounter();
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
    CheckLevelCounter();
    std::optional<ListPlace> place =
        PlaceFor(levelCounter, Save::LoadValue<int32_t>(Keys::CURRENT_LEVEL, 0));
    if (place && place->level == prevLoadedLevelIndex && !isRestarted)
        place = PlaceFor(levelCounter + 1, place->position + 1);
    if (!place) return std::nullopt;
    return place->level;
}

// A list of one level gives the same level at every place: moving on would only count a
// level nobody played.
bool LevelManagerBase::SkipChangesLevel(int level) {
    std::optional<ListPlace> next = PlaceFor(levelCounter + 1, currentLevelIndex + 1);
    return next && next->level != level;
}

std::optional<LevelManagerBase::ListPlace> LevelManagerBase::PlaceFor(int counter, int stored) {
    const bool looped = counter >= maxLevelCount;
    const std::vector<int>& list = looped ? levelIndexesToUseAfterLoop : levelIndexesToUse;
    // No levels counted while the counter is below the count: a damaged counter.
    if (list.empty() || (!looped && maxLevelCount <= 0)) return std::nullopt;
    // Before the loop maxLevelCount is at least 1 (the counter is below it) and at most the
    // list's size, so the position lies in the list.
    // In 64 bits: the counter and the loop point are each within a 32-bit int, their
    // difference need not be.
    const int64_t loopStep = int64_t{counter} + 1 - LevelOptions().levelToLoopFrom;
    const int p = looped ? Wrap(loopStep, static_cast<int64_t>(list.size()))
                         : Wrap(int64_t{stored}, int64_t{maxLevelCount});
    return ListPlace{p, list[static_cast<size_t>(p)]};
}

}  // namespace Managers
