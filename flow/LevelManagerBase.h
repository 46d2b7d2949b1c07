// LevelManagerBase: which level is played next, and the progress that survives a restart.
//
// It counts the levels gone through (levelCounter, "playedLevelCount") and keeps a position
// ("currentLevel") in one of two lists of level indices: the levels in order, then, once the
// counter passes them, the levels from the loop point on, forever. Levels the remote level
// record switches off are left out of both. The concrete manager says how many templates
// there are and does the actual load.
//
// Outside numbers are checked where they come in: a loop point below 1 or above the level
// count loops from level 1, an unknown or repeated switch is passed over, switches that leave
// a list empty are dropped, and a stored count outside 0 to kMaxLevelCounter starts again
// from 0, each with a warning naming the value. Without any level an error is logged and no
// level is chosen; a position that comes out negative (disabled levels below the loop point)
// wraps into the list.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/ManagerBase.h"
#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "flow/LevelConfig.h"
#include "services/remoteconfig/RemoteConfigData.h"
#include "services/save/LevelProgress.h"

namespace Managers {

class LevelManagerBase : public ManagerBase<LevelManagerBase, LevelState>,
                         public Vellmark::SaveManager::ILevelProgress {
public:
    using LevelConfigRemoteData = Vellmark::RemoteConfig::LevelConfigRemoteData;

    static constexpr const char* kNoLevelToPlay =
        "NO LEVEL CAN BE PLAYED: THE LEVEL LIST IN USE IS EMPTY";
    // A played-level count above this is damaged: nobody wins that many levels. It is checked
    // at every start, and between two starts it grows by far less than the 147 million left
    // before a 32-bit int overflows (one per win, skip or broken level passed over).
    static constexpr int32_t kMaxLevelCounter = 2000000000;

    virtual void SetMaxLevelCount() = 0;
    void LoadValues() override;
    void SaveValues() override;
    virtual void LoadCurrentLevel();
    void LoadNextLevel();
    virtual void SetNextLevel();
    virtual void Reset() { SetState(LevelState::Init); }
    int GetCurrentLevel() const { return currentLevelIndex; }
    // Moves the stored progress to level `number` (1-based, as the player counts): the next
    // LoadCurrentLevel plays what a player who got there plays. The game's --level.
    void JumpToLevelNumber(int number);

    // What was built from the remote record and the templates, for tests and tools.
    int MaxLevelCount() const { return maxLevelCount; }
    const std::vector<int>& LevelIndexesToUse() const { return levelIndexesToUse; }
    const std::vector<int>& LevelIndexesToUseAfterLoop() const {
        return levelIndexesToUseAfterLoop;
    }

    engine::Event<> onLevelLoaded;
    bool startByLevelNumber = false;
    int32_t startLevelNumber = 0;
    bool useRemoteLevelConfig = false;
    int32_t levelCounter = 0;
    bool isRestarted = false;

    // Filled by the injection container.
    std::shared_ptr<Vellmark::SO::LevelConfig> vellmarkLevelConfig;
    engine::Ref<Vellmark::RemoteConfig::RemoteConfigData> remoteConfigData;

protected:
    virtual void LoadLevel();
    void OnMaxLevelCountSet();
    // The level index to play now, or nothing (logged) when the list in use is empty.
    std::optional<int> CalculatedCurrentLevel();
    // The level index the next LoadCurrentLevel plays, found without moving or logging
    // anything; nothing when it chooses none.
    std::optional<int> LevelToLoad();
    // The remote level record; a record of the manager's own when no holder was injected.
    LevelConfigRemoteData& LevelOptions();

    int32_t maxLevelCount = 0;

private:
    struct ListPlace {
        int position;  // in the list in use
        int level;
    };
    // Where `counter` levels played and the stored position `stored` lead; nothing when the
    // list in use is empty.
    std::optional<ListPlace> PlaceFor(int counter, int stored);
    void LoopLevelNumberCheck();
    void SetLevelIndexLists();
    // The lists of `templates` levels from the loop point, less the switched-off ones when
    // `applySwitches` holds; maxLevelCount becomes the number of levels left on.
    void BuildIndexLists(int templates, bool applySwitches);
    // The lists of the levels not `off`, the second from level number `loopFrom` on.
    void FillIndexLists(const std::vector<bool>& off, int loopFrom);
    // A stored count out of range starts again from 0, at the first position, with a warning
    // naming it; both are stored.
    void CheckLevelCounter();
    // Whether moving on from `level` one place plays another level.
    bool SkipChangesLevel(int level);

    int32_t currentLevelIndex = 0;
    std::optional<int> prevLoadedLevelIndex;  // none before the first load
    std::vector<int> levelIndexesToUse;
    std::vector<int> levelIndexesToUseAfterLoop;
    LevelConfigRemoteData ownOptions_;
};

}  // namespace Managers
