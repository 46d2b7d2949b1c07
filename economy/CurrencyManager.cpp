/*
 * Holds the live balances and finds one by a definition or a type triple, through a linear search
 * in which the first match wins. Awake registers the balances and then has the save manager load
 * them, so until it has run no lookup finds a balance. The three changing methods share
 * ChangeAmount, which applies the change and then announces the result.
 */
#include "economy/CurrencyManager.h"

#include <string>

#include "core/CurrencyEvents.h"
#include "economy/ArgumentOutOfRangeError.h"
#include "economy/CurrencySaveManager.h"
#include "engine/base/Log.h"

namespace CurrencySystem {

namespace {

// Whether a lookup by this type searches at all: Null finds nothing, and a value outside the
// enum is the caller's error.
bool Searches(CurrencyType currencyType) {
    // There is no default case, so a value outside the enum falls through to the throw instead of
    // passing for a currency.
    switch (currencyType) {
        case CurrencyType::Null:
            return false;
        case CurrencyType::Soft:
        case CurrencyType::Hard:
            return true;
    }
    throw ArgumentOutOfRangeError("currencyType", static_cast<int32_t>(currencyType));
}

// Soft currencies ignore the hard half of the triple, hard ones the soft half.
bool MatchesType(const CurrencySO& definition, CurrencyType currencyType,
                 SoftCurrencyType softCurrencyType, HardCurrencyType hardCurrencyType) {
    // Looser than SameTypeAs, which compares the whole triple: a search for Soft and Gold accepts
    // a definition of Soft, Gold, Gem whatever hard type is passed.
    if (definition.currencyType != currencyType) return false;
    return currencyType == CurrencyType::Soft ? definition.softCurrencyType == softCurrencyType
                                              : definition.hardCurrencyType == hardCurrencyType;
}

}  // namespace

void CurrencyManager::Awake() {
    // Empty entries get no balance, so currencies can be shorter than currencySOList and an index
    // into one need not fit the other. The lookups dereference currencySo unchecked because nulls
    // stop here.
    for (const std::shared_ptr<CurrencySO>& definition : currencySOList) {
        if (!definition) {
            engine::Log::Warning("CurrencyManager: an empty entry of CurrencySOList is skipped");
            continue;
        }
        currencies.emplace_back(definition);
    }
    CurrencySaveManager::I().SetInitialAmounts(currencies);
}

template <class Change>
void CurrencyManager::ChangeAmount(CurrencySO* currencySo, Change change) {
    BaseCurrency* target = SelectTargetCurrency(currencySo);
    if (!target) {
        engine::Log::Warning("CurrencyManager: no balance is registered for this currency");
        return;
    }
    change(*target);
    // The balance is read again after the change, so listeners hear what it now holds, not the
    // amount asked for. They get the caller's currencySo, which may be another asset with the same
    // triple.
    EventManager::OnCurrencyChanged.Invoke(currencySo, target->GetAmount());
}

void CurrencyManager::IncreaseAmount(CurrencySO* currencySo, float amount) {
    ChangeAmount(currencySo, [amount](BaseCurrency& c) { c.IncreaseAmount(amount); });
}

void CurrencyManager::DecreaseAmount(CurrencySO* currencySo, float amount) {
    ChangeAmount(currencySo, [amount](BaseCurrency& c) { c.DecreaseAmount(amount); });
}

void CurrencyManager::SetAmount(CurrencySO* currencySo, float amount) {
    ChangeAmount(currencySo, [amount](BaseCurrency& c) { c.SetAmount(amount, true); });
}

bool CurrencyManager::HasAmount(const CurrencySO* currencySo, float amount) {
    return amount <= GetAmount(currencySo);
}

float CurrencyManager::GetAmount(const CurrencySO* currencySo) {
    BaseCurrency* target = SelectTargetCurrency(currencySo);
    return target ? target->GetAmount() : 0.0f;
}

float CurrencyManager::GetAmount(CurrencyType currencyType, SoftCurrencyType softCurrencyType,
                                 HardCurrencyType hardCurrencyType) {
    if (!Searches(currencyType)) return 0.0f;
    for (const BaseCurrency& currency : currencies) {
        if (MatchesType(*currency.currencySo, currencyType, softCurrencyType, hardCurrencyType))
            return currency.GetAmount();
    }
    return 0.0f;
}

CurrencySO* CurrencyManager::GetCurrencySO(CurrencyType currencyType,
                                           SoftCurrencyType softCurrencyType,
                                           HardCurrencyType hardCurrencyType) {
    if (!Searches(currencyType)) return nullptr;
    // Searches the configured list rather than the balances, so it works before Awake and has to
    // skip empty entries itself.
    for (const std::shared_ptr<CurrencySO>& definition : currencySOList) {
        if (definition &&
            MatchesType(*definition, currencyType, softCurrencyType, hardCurrencyType))
            return definition.get();
    }
    return nullptr;
}

BaseCurrency* CurrencyManager::SelectTargetCurrency(const CurrencySO* currencySo) {
    if (!currencySo) return nullptr;
    for (BaseCurrency& currency : currencies) {
        // The pointer leads into the vector's storage and holds only until currencies grows, so
        // use it at once, as the callers do.
        if (currency.currencySo->SameTypeAs(*currencySo)) return &currency;
    }
    return nullptr;
}

}  // namespace CurrencySystem
