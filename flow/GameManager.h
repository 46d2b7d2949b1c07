// GameManager: the game's outer loop and its GameState.
//
// SetupStartLevel() starts the current level through the level manager and reports it;
// LevelCompleted() closes it as won (once: a second call changes nothing), reports it,
// advances the progress, opens the won panel and has the next level's template read;
// LevelFailed() closes it as lost. The level number of every report is the level manager's
// counter + 1.
//
// It survives scene loads, and a reload of the game scene brings a new one bound to the new
// scene's level manager: the newcomer takes over and the one from the earlier load goes, so
// GameManager::I() never answers with a manager whose level manager is gone.
//
// A side level is a board played outside the level list (the daily board): its label is its
// own, its win moves no progress and reports nothing of the level list's, and is handed to
// its own callback inside the win's write; the next SetupStartLevel plays the regular level.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ManagerBase.h"
#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "flow/VellmarkConfig.h"

namespace Managers {

class LevelManager;

class GameManager : public ManagerBase<GameManager, GameState> {
public:
    void Awake() override;
    void Start() override;
    void SetupStartLevel();
    void LevelCompleted();
    void LevelFailed();
    void Reset() { SetState(GameState::Init); }

    struct SideLevel {
        std::string label;
        std::function<void()> onWon;  // inside the win's write, before the won panel opens
    };
    // Builds `board` in place of the regular level and plays it; false (the regular level
    // played again) when it builds nothing.
    bool StartSideLevel(const engine::content::Template& board, const std::string& name,
                        SideLevel level);
    bool PlayingSideLevel() const { return side_.has_value(); }
    // levelCounter + 1: what the player sees and analytics receive.
    int LevelNumber() const;

private:
    void SetLevelModeConfigs();
    void SideLevelCompleted();

    std::optional<SideLevel> side_;

public:
    // Filled by the injection container.
    engine::Ref<LevelManager> levelManager;
    std::shared_ptr<VellmarkConfig> vellmarkConfig;
};

}  // namespace Managers
