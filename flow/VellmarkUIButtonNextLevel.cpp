#include "flow/VellmarkUIButtonNextLevel.h"

#include "engine/ui/Button.h"
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "services/save/SaveManager.h"

void VellmarkUIButtonNextLevel::Start() {
    if (engine::Button* b = button.Get())
        b->onClick.AddListener(this, &VellmarkUIButtonNextLevel::TaskOnClick);
}

void VellmarkUIButtonNextLevel::OnDestroy() {
    if (engine::Button* b = button.Get())
        b->onClick.RemoveListener(
            engine::Delegate<>(this, &VellmarkUIButtonNextLevel::TaskOnClick));
}

// The panel showed the win, so moving on waits for its write (on the store's thread). It is
// done well before the button has come in; the wait is for a press that beats a slow disk.
void VellmarkUIButtonNextLevel::TaskOnClick() {
    Vellmark::SaveManager::SaveManager::Flush();
    Managers::GameManager::I().SetupStartLevel();
    Managers::UIManager::I().SetState(Managers::UIState::Init);
}
