// GameManager: the game's outer loop and its GameState.
//
// SetupStartLevel() starts the current level through the level manager and reports it;
// LevelCompleted() closes it as won (once: a second call changes nothing), reports it and
// advances the progress; LevelFailed() closes it as lost. The level number of every report
// is the level manager's counter + 1. Until the interface manager exists, the level label
// and the walk to the next level listen to levelStarted and levelWon.
#pragma once

#include <memory>

#include "core/ManagerBase.h"
#include "engine/base/Event.h"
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
    // levelCounter + 1: what the player sees and analytics receive.
    int LevelNumber() const;

    engine::Event<> levelStarted;
    engine::Event<> levelWon;

    // Filled by the injection container.
    engine::Ref<LevelManager> levelManager;
    std::shared_ptr<VellmarkConfig> vellmarkConfig;
};

}  // namespace Managers
