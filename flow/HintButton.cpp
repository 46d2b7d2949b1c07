/*
 * Sells a hint and keeps its button in step with the balance. Enabling subscribes to currency
 * changes, each of which runs Refresh, and a press goes to BuyHint, which checks the balance again
 * itself before it spends.
 */
#include "flow/HintButton.h"

#include <string>

#include "core/CurrencyEvents.h"
#include "economy/CurrencyManager.h"
#include "engine/core/MethodRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "feedback/HapticManager.h"
#include "puzzle/IdleHint.h"

ENGINE_REGISTER_METHOD(HintButton, Press);

using CurrencySystem::CurrencyManager;

void HintButton::OnEnable() {
    CurrencySystem::EventManager::OnCurrencyChanged.AddListener(Listener());
    // Changes announced while the button was disabled were missed, so the display is brought up to
    // date here.
    Refresh();
}

void HintButton::OnDisable() {
    // Listener() builds a new delegate on each call, so removal relies on it comparing equal to
    // the one added in OnEnable.
    CurrencySystem::EventManager::OnCurrencyChanged.RemoveListener(Listener());
}

void HintButton::OnCurrencyChanged(CurrencySystem::CurrencySO*, float) {
    Refresh();
}

bool HintButton::CanAfford() const {
    return CurrencyManager::I().HasAmount(currency.get(), static_cast<float>(price));
}

void HintButton::Refresh() {
    if (engine::Text* text = priceText.Get()) text->SetText(std::to_string(price));
    const bool affordable = CanAfford();
    if (engine::Button* b = button.Get()) b->SetInteractable(affordable);
    if (engine::CanvasGroup* group = fade.Get()) group->alpha = affordable ? 1.0f : kShortAlpha;
}

bool HintButton::BuyHint() {
    IdleHint* hint = idleHint.Get();
    // All the checks come before DecreaseAmount, as nothing below gives the price back.
    if (!hint || !CanAfford() || !hint->Choice()) return false;
    CurrencyManager::I().DecreaseAmount(currency.get(), static_cast<float>(price));
    hint->HintNow();
    VellmarkHapticManager::HapticManager::I().Haptic(kHintHaptic);
    return true;
}
