/*
 * Subscribes the panel to balance announcements while it is enabled and shows the manager's
 * balances at its start, using the listener and display code inherited from BalanceView.
 */
#include "economy/MoneyPanelView.h"

#include "core/CurrencyEvents.h"

namespace CurrencySystem {

void MoneyPanelView::OnEnable() {
    EventManager::OnCurrencyChanged.AddListener(Listener());
}

void MoneyPanelView::OnDisable() {
    EventManager::OnCurrencyChanged.RemoveListener(Listener());
}

void MoneyPanelView::Start() {
    SetInitialValues();
}

void MoneyPanelView::SetInitialValues() {
    ShowManagerBalances();
}

}  // namespace CurrencySystem
