// StoredBalanceText: one currency's balance as the store holds it, for the top bar.
//
// It reads the store each time it is enabled (the top bar comes back after the coins have
// landed, and the store is what a reloaded scene starts from) and, while enabled, follows the
// manager's announcements for its currency.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace CurrencySystem {

class CurrencySO;

class StoredBalanceText : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Shows the stored balance now.
    void Refresh();

    std::shared_ptr<CurrencySO> currency;
    engine::Ref<engine::Text> amountText;
    std::string prefix;

private:
    void OnCurrencyChanged(CurrencySO* currencySo, float amount);
    engine::Delegate<CurrencySO*, float> Listener() {
        return {this, &StoredBalanceText::OnCurrencyChanged};
    }
    void Show(float amount);
};

}  // namespace CurrencySystem
