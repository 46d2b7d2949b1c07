// BaseCurrency: the run-time balance of one currency. Every change but SetAmount(…, false)
// writes the new balance to the store at once. There is no floor: a balance may go negative.
#pragma once

#include <memory>

#include "economy/CurrencySO.h"

namespace CurrencySystem {

class BaseCurrency {
public:
    explicit BaseCurrency(std::shared_ptr<CurrencySO> definition)
        : currencySo(std::move(definition)) {}

    void SetAmount(float amount, bool shouldSave);
    void SaveAmount();
    void IncreaseAmount(float amount);
    void DecreaseAmount(float amount);
    bool HasAmount(float amount) const { return amount <= currentAmount; }
    float GetAmount() const { return currentAmount; }

    std::shared_ptr<CurrencySO> currencySo;

private:
    float currentAmount = 0.0f;
};

}  // namespace CurrencySystem
