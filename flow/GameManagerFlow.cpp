/*
 * Links the board to the game manager, reading its state and passing completion on.
 */
#include "flow/GameManagerFlow.h"

#include "engine/core/GameObject.h"
#include "flow/GameManager.h"

bool GameManagerFlow::Playing() {
    const Managers::GameManager* manager = Managers::GameManager::Cached();
    // An inactive manager counts as not playing, whatever its state says.
    return manager && manager->gameObject()->activeInHierarchy() &&
           manager->State() == Managers::GameState::Playıng;
}

void GameManagerFlow::LevelCompleted() {
    Managers::GameManager::I().LevelCompleted();
}
