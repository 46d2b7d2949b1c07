// CurrencySaveManager: the only link between the balances and the save store. Each balance
// is one float under its definition's UniqueSaveKey.
#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "economy/BaseCurrency.h"

namespace CurrencySystem {

class CurrencySaveManager : public Vellmark::Core::Singleton<CurrencySaveManager> {
public:
    // Each balance becomes its stored value, or its definition's initial amount when nothing
    // is stored. Writes nothing.
    void SetInitialAmounts(std::vector<BaseCurrency>& currencies);
    float LoadCurrency(const std::string& key, float saveAmount);
    void SaveCurrency(const std::string& key, float saveAmount);
};

}  // namespace CurrencySystem
