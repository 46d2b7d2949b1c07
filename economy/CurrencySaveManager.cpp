/*
 * Passes balances to and from the save store as floats, with the caller's amount as the fallback
 * for a key that holds nothing.
 */
#include "economy/CurrencySaveManager.h"

#include "services/save/SaveManager.h"

namespace CurrencySystem {

using Vellmark::SaveManager::SaveManager;

void CurrencySaveManager::SetInitialAmounts(std::vector<BaseCurrency>& currencies) {
    for (BaseCurrency& currency : currencies) {
        const CurrencySO& definition = *currency.currencySo;
        // The false keeps the load from being written back, so a balance not yet changed still
        // follows its definition's initial amount.
        currency.SetAmount(LoadCurrency(definition.uniqueSaveKey, definition.initialAmount), false);
    }
}

float CurrencySaveManager::LoadCurrency(const std::string& key, float saveAmount) {
    return SaveManager::LoadValue<float>(key, saveAmount);
}

void CurrencySaveManager::SaveCurrency(const std::string& key, float saveAmount) {
    SaveManager::SaveValue<float>(key, saveAmount);
}

}  // namespace CurrencySystem
