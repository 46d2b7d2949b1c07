#include "flow/GameManagerFlow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

bool GameManagerFlow::Playing() {
    Managers::GameManager* manager = manager_.Get();
    if (!manager || !manager->gameObject()->activeInHierarchy()) {
        manager = runtime_.scenes().FindObjectOfType<Managers::GameManager>();
        manager_ = engine::Ref<Managers::GameManager>(manager);
    }
    return manager && manager->State() == Managers::GameState::Playıng;
}

void GameManagerFlow::LevelCompleted() {
    Managers::GameManager::I().LevelCompleted();
}
