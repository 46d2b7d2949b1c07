/*
 * Ties a click listener to the component's lifetime.
 */
#include "ui/VellmarkUIButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "feedback/SFXManager.h"

void VellmarkUIButton::Awake() {
    // Storing the found Button lets OnDestroy remove the listener from the same object that Awake
    // added it to.
    if (!button) button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (engine::Button* target = button.Get())
        target->onClick.AddListener(this, &VellmarkUIButton::ButtonOnClick);
}

void VellmarkUIButton::OnDestroy() {
    if (engine::Button* target = button.Get())
        target->onClick.RemoveListener(this, &VellmarkUIButton::ButtonOnClick);
}

void VellmarkUIButton::ButtonOnClick() {
    if (playSoundOnClick) SFXManager::I().PlayClipAtPointByName(kClickSound);
}
