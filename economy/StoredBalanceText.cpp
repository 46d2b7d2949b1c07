/*
 * Shows a balance from two sources: the save manager's value when enabled, then the amount carried
 * by each matching announcement, without reading the store again. Both end in Show, which does
 * nothing without a text to write to.
 */
#include "economy/StoredBalanceText.h"

#include "core/CurrencyEvents.h"
#include "economy/AmountText.h"
#include "economy/CurrencySO.h"
#include "economy/CurrencySaveManager.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace CurrencySystem {

void StoredBalanceText::OnEnable() {
    EventManager::OnCurrencyChanged.AddListener(Listener());
    Refresh();
}

void StoredBalanceText::OnDisable() {
    EventManager::OnCurrencyChanged.RemoveListener(Listener());
}

void StoredBalanceText::Refresh() {
    if (!currency) {
        engine::Log::Warning("StoredBalanceText on '" + gameObject()->name() +
                             "': no currency is set");
        return;
    }
    Show(CurrencySaveManager::I().LoadCurrency(currency->uniqueSaveKey, currency->initialAmount));
}

void StoredBalanceText::OnCurrencyChanged(CurrencySO* currencySo, float amount) {
    // Matches with SameTypeAs instead of comparing pointers, so the announcing object need not be
    // the one held here; a null on either side is ignored.
    if (currencySo && currency && currencySo->SameTypeAs(*currency)) Show(amount);
}

void StoredBalanceText::Show(float amount) {
    if (engine::Text* text = amountText.Get()) text->SetText(AmountText(prefix, amount));
}

}  // namespace CurrencySystem
