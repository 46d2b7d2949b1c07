/*
 * Changes the balance in memory first and saves second, because SaveAmount stores whatever
 * currentAmount holds at that moment.
 */
#include "economy/BaseCurrency.h"

#include "economy/CurrencySaveManager.h"

namespace CurrencySystem {

void BaseCurrency::SetAmount(float amount, bool shouldSave) {
    currentAmount = amount;
    if (shouldSave) SaveAmount();
}

void BaseCurrency::SaveAmount() {
    // The save key comes from the definition, so currencySo must be set before any saving call.
    CurrencySaveManager::I().SaveCurrency(currencySo->uniqueSaveKey, currentAmount);
}

void BaseCurrency::IncreaseAmount(float amount) {
    currentAmount += amount;
    SaveAmount();
}

void BaseCurrency::DecreaseAmount(float amount) {
    currentAmount -= amount;
    SaveAmount();
}

}  // namespace CurrencySystem
