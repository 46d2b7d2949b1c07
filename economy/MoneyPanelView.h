// MoneyPanelView: the panel of the dollar and gem balances.
//
// While enabled it follows the dollar and gem changes the currency manager announces; a change
// made while it is disabled is not shown until the next change it hears. On its first frame
// it shows the manager's dollar and gem, icons and amounts.
#pragma once

#include "economy/BalanceView.h"

namespace CurrencySystem {

class MoneyPanelView : public BalanceView {
public:
    MoneyPanelView() : BalanceView(SoftCurrencyType::Dollar) {}

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void SetInitialValues();
};

}  // namespace CurrencySystem
