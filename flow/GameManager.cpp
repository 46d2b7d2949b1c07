#include "flow/GameManager.h"

#include "core/GameEventHub.h"
#include "engine/core/GameObject.h"
#include "flow/LevelManager.h"
#include "services/sdk/PublisherSdk.h"

namespace Managers {

using Vellmark::Sdk::PublisherSdk;

void GameManager::Awake() {
    SetState(GameState::Init);
    engine::DontDestroyOnLoad(gameObject());
    // There is no in-game debug console in this runtime; debugConsoleEnabled asks for none.
}

void GameManager::Start() {
    // The frame-rate display and a forced orientation do not exist here yet; what remains of
    // the level mode settings is waking the level manager.
    if (LevelManager* levels = levelManager.Get()) levels->gameObject()->SetActive(true);
}

int GameManager::LevelNumber() const {
    const LevelManager* levels = levelManager.Get();
    return levels ? levels->levelCounter + 1 : 1;
}

void GameManager::SetupStartLevel() {
    SetState(GameState::Playıng);
    if (LevelManager* levels = levelManager.Get()) levels->LoadCurrentLevel();
    PublisherSdk::I().LevelStarted(LevelNumber());
    levelStarted.Invoke();
}

void GameManager::LevelCompleted() {
    if (State() == GameState::Finished) return;
    GameEventHub::GameSuccessEvent.Invoke();
    PublisherSdk::I().LevelCompleted(LevelNumber());
    if (LevelManager* levels = levelManager.Get()) levels->SetNextLevel();
    SetState(GameState::Finished);
    levelWon.Invoke();
}

void GameManager::LevelFailed() {
    if (State() == GameState::Finished) return;
    SetState(GameState::Finished);
    PublisherSdk::I().LevelFailed(LevelNumber());
}

}  // namespace Managers
