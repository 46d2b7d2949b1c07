/*
 * Compares currency definitions and registers them, together with the three enums of their triple,
 * under the names content uses. Those quoted names are separate from the C++ ones: a member can be
 * renamed freely, but a changed string no longer fits assets already written.
 */
#include "economy/CurrencySO.h"

#include "engine/content/TypeBuilder.h"

namespace CurrencySystem {

// All three parts must agree, the inactive half included: (Soft, Gold, Null) and (Soft, Gold, Gem)
// are different currencies.
bool CurrencySO::SameTypeAs(const CurrencySO& other) const {
    return currencyType == other.currencyType && softCurrencyType == other.softCurrencyType &&
           hardCurrencyType == other.hardCurrencyType;
}

ENGINE_ASSET(CurrencySO, "CurrencySO") {
    type.Field("CurrencyType", &CurrencySO::currencyType);
    type.Field("SoftCurrencyType", &CurrencySO::softCurrencyType);
    type.Field("HardCurrencyType", &CurrencySO::hardCurrencyType);
    type.Field("Icon", &CurrencySO::icon);
    type.Field("Description", &CurrencySO::description);
    type.Field("DisplayName", &CurrencySO::displayName);
    type.Field("UniqueSaveKey", &CurrencySO::uniqueSaveKey);
    type.Field("InitialAmount", &CurrencySO::initialAmount);
}

ENGINE_ENUM(CurrencyType, "CurrencyType", {CurrencyType::Null, "Null"},
            {CurrencyType::Soft, "Soft"}, {CurrencyType::Hard, "Hard"});
ENGINE_ENUM(SoftCurrencyType, "SoftCurrencyType", {SoftCurrencyType::Null, "Null"},
            {SoftCurrencyType::Dollar, "Dollar"}, {SoftCurrencyType::Gold, "Gold"});
ENGINE_ENUM(HardCurrencyType, "HardCurrencyType", {HardCurrencyType::Null, "Null"},
            {HardCurrencyType::Gem, "Gem"});

}  // namespace CurrencySystem
