// GameManager: the game's outer loop and its GameState.
//
// For now it only closes a level as won: LevelCompleted() raises the success event and
// finishes the game state, once per level (a second call changes nothing). Starting
// levels, progression, analytics and the interface state come with the flow of levels.
#pragma once

#include "core/ManagerBase.h"
#include "engine/base/Event.h"

namespace Managers {

class GameManager : public ManagerBase<GameManager, GameState> {
public:
    void Awake() override;
    void LevelCompleted();
    void Reset() { SetState(GameState::Init); }

    // Heard by whoever loads the next level until the level flow exists.
    engine::Event<> levelWon;
};

}  // namespace Managers
