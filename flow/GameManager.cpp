#include "flow/GameManager.h"

#include "core/GameEventHub.h"
#include "engine/console/DebugConsole.h"
#include "engine/console/FPSDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "services/save/SaveManager.h"
#include "services/sdk/PublisherSdk.h"

namespace Managers {

using Vellmark::Sdk::PublisherSdk;

void GameManager::Awake() {
    ReplaceEarlierInstance(this);
    SetState(GameState::Init);
    engine::DontDestroyOnLoad(gameObject());
    if (vellmarkConfig && vellmarkConfig->debugConsoleEnabled)
        engine::DebugConsole::Start(gameObject()->runtime());
}

void GameManager::Start() {
    SetLevelModeConfigs();
}

// The window is portrait already, so the orientation needs nothing here.
void GameManager::SetLevelModeConfigs() {
    // Without a config the FPS display is switched off.
    if (auto* fps = gameObject()->GetComponent<engine::FPSDisplay>())
        fps->SetEnabled(vellmarkConfig && vellmarkConfig->fpsDisplayEnabled);
    if (LevelManager* levels = levelManager.Get()) levels->gameObject()->SetActive(true);
}

int GameManager::LevelNumber() const {
    const LevelManager* levels = levelManager.Get();
    return levels ? levels->levelCounter + 1 : 1;
}

void GameManager::SetupStartLevel() {
    side_.reset();
    SetState(GameState::Playıng);
    if (LevelManager* levels = levelManager.Get()) levels->LoadCurrentLevel();
    PublisherSdk::I().LevelStarted(LevelNumber());
    UIManager::I().SetLevelNumberFromLevelData();
}

// A win is one durable write: the won panel pays the level's reward as it opens, inside
// this call, so the level, the played count and the gold reach the disk together.
void GameManager::LevelCompleted() {
    if (State() == GameState::Finished) return;
    if (side_) return SideLevelCompleted();
    Vellmark::SaveManager::SaveTransaction win = Vellmark::SaveManager::SaveManager::Transaction();
    GameEventHub::GameSuccessEvent.Invoke();
    PublisherSdk::I().LevelCompleted(LevelNumber());
    LevelManager* levels = levelManager.Get();
    if (levels) levels->SetNextLevel();
    SetState(GameState::Finished);
    UIManager::I().SetState(UIState::Won);
    win.Commit();
    // While the won panel shows, so that its button builds the next board at once.
    if (levels) levels->PreloadNextLevel();
}

bool GameManager::StartSideLevel(const engine::content::Template& board, const std::string& name,
                                 SideLevel level) {
    LevelManager* levels = levelManager.Get();
    LevelGenerator* generator = levels ? levels->levelGenerator.Get() : nullptr;
    if (!generator || !generator->GenerateLevel(board, name)) {
        SetupStartLevel();
        return false;
    }
    side_ = std::move(level);
    // The regular level's next start plays it again rather than move on from it.
    levels->isRestarted = true;
    SetState(GameState::Playıng);
    if (levels->onLevelLoaded.HasListeners()) levels->onLevelLoaded.Invoke();
    UIManager::I().SetState(UIState::Init);
    UIManager::I().SetLevelLabel(side_->label);
    return true;
}

// The regular level stays where it was: the won panel's button plays it again.
void GameManager::SideLevelCompleted() {
    Vellmark::SaveManager::SaveTransaction win = Vellmark::SaveManager::SaveManager::Transaction();
    GameEventHub::GameSuccessEvent.Invoke();
    if (side_->onWon) side_->onWon();
    side_.reset();
    SetState(GameState::Finished);
    UIManager::I().SetState(UIState::Won);
    win.Commit();
}

// Leaves the progress alone, so the number reported is that of the lost level.
void GameManager::LevelFailed() {
    if (State() == GameState::Finished) return;
    SetState(GameState::Finished);
    UIManager::I().SetState(UIState::Lost);
    PublisherSdk::I().LevelFailed(LevelNumber());
}

}  // namespace Managers
