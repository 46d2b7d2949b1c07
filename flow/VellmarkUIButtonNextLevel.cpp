/*
 * Ties a button's click to setting up the level and resetting the interface, listening from Start
 * until OnDestroy.
 */
#include "flow/VellmarkUIButtonNextLevel.h"

#include "engine/ui/Button.h"
#include "flow/GameManager.h"
#include "flow/UIManager.h"

void VellmarkUIButtonNextLevel::Start() {
    if (engine::Button* b = button.Get())
        b->onClick.AddListener(this, &VellmarkUIButtonNextLevel::TaskOnClick);
}

void VellmarkUIButtonNextLevel::OnDestroy() {
    if (engine::Button* b = button.Get())
        b->onClick.RemoveListener(
            engine::Delegate<>(this, &VellmarkUIButtonNextLevel::TaskOnClick));
}

void VellmarkUIButtonNextLevel::TaskOnClick() {
    Managers::GameManager::I().SetupStartLevel();
    // Init brings back the game and money panels and hides the won panel.
    Managers::UIManager::I().SetState(Managers::UIState::Init);
}
