// CurrencyManager: the scene's balances, one per definition of CurrencySOList, in its order.
//
// At creation it registers the balances and loads them from the store; afterwards the
// in-memory balances are the truth. A change saves before it raises
// EventManager::OnCurrencyChanged, so listeners always see a saved balance. A definition
// selects the first balance with the same triple, whichever asset it is. A definition that
// selects nothing reads as 0 and its changes are dropped with a warning.
//
// The lookups by type throw ArgumentOutOfRangeError for a CurrencyType outside its members.
#pragma once

#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "economy/BaseCurrency.h"
#include "economy/CurrencySO.h"

namespace CurrencySystem {

class CurrencyManager : public Vellmark::Core::Singleton<CurrencyManager> {
public:
    void Awake() override;

    void IncreaseAmount(CurrencySO* currencySo, float amount);
    void DecreaseAmount(CurrencySO* currencySo, float amount);
    // Sets the balance outright (the level reward pays onto the whole balance), saved and
    // announced as a change is.
    void SetAmount(CurrencySO* currencySo, float amount);
    bool HasAmount(const CurrencySO* currencySo, float amount);
    float GetAmount(const CurrencySO* currencySo);
    float GetAmount(CurrencyType currencyType, SoftCurrencyType softCurrencyType,
                    HardCurrencyType hardCurrencyType);
    // The registered definition of that type, or null.
    CurrencySO* GetCurrencySO(CurrencyType currencyType, SoftCurrencyType softCurrencyType,
                              HardCurrencyType hardCurrencyType);

    std::vector<std::shared_ptr<CurrencySO>> currencySOList;

private:
    BaseCurrency* SelectTargetCurrency(const CurrencySO* currencySo);
    // Changes the selected balance (which saves it), then announces the new balance.
    template <class Change>
    void ChangeAmount(CurrencySO* currencySo, Change change);

    std::vector<BaseCurrency> currencies;
};

}  // namespace CurrencySystem
