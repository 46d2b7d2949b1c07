#include "flow/GameManager.h"

#include "core/GameEventHub.h"

namespace Managers {

void GameManager::Awake() {
    SetState(GameState::Init);
}

void GameManager::LevelCompleted() {
    if (State() == GameState::Finished) return;
    GameEventHub::GameSuccessEvent.Invoke();
    SetState(GameState::Finished);
    levelWon.Invoke();
}

}  // namespace Managers
