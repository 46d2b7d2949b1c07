/*
 * Ties a button's click to a reload of the game scene. Start adds the listener and OnDestroy
 * removes the same one, and both do nothing when no button is set.
 */
#include "flow/VellmarkUIButtonReloadLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "flow/LevelManagerBase.h"

void VellmarkUIButtonReloadLevel::Start() {
    if (engine::Button* b = button.Get())
        b->onClick.AddListener(this, &VellmarkUIButtonReloadLevel::TaskOnClick);
}

void VellmarkUIButtonReloadLevel::OnDestroy() {
    if (engine::Button* b = button.Get())
        b->onClick.RemoveListener(
            engine::Delegate<>(this, &VellmarkUIButtonReloadLevel::TaskOnClick));
}

void VellmarkUIButtonReloadLevel::TaskOnClick() {
    Managers::LevelManagerBase::I().isRestarted = true;
    gameObject()->runtime().scenes().LoadScene(kGameSceneBuildIndex);
}
