/*
 * Compares two currency definitions and describes the asset, with the three enums that make up its
 * identity, to content loading. Each entry pairs a content name with its C++ member, so renaming
 * the string breaks files that use it.
 */
#include "economy/CurrencySO.h"

#include "engine/content/TypeBuilder.h"

namespace CurrencySystem {

// Only the triple is compared: two definitions of (Soft, Gold, Null) match even when their icons,
// save keys or initial amounts differ.
bool CurrencySO::SameTypeAs(const CurrencySO& other) const {
    return CurrencyType == other.CurrencyType && SoftCurrencyType == other.SoftCurrencyType &&
           HardCurrencyType == other.HardCurrencyType;
}

ENGINE_ASSET(CurrencySO, "CurrencySO") {
    type.Field("CurrencyType", &CurrencySO::CurrencyType);
    type.Field("SoftCurrencyType", &CurrencySO::SoftCurrencyType);
    type.Field("HardCurrencyType", &CurrencySO::HardCurrencyType);
    type.Field("Icon", &CurrencySO::Icon);
    type.Field("Description", &CurrencySO::Description);
    type.Field("DisplayName", &CurrencySO::DisplayName);
    type.Field("UniqueSaveKey", &CurrencySO::UniqueSaveKey);
    type.Field("InitialAmount", &CurrencySO::InitialAmount);
}

ENGINE_ENUM(CurrencyType, "CurrencyType", {CurrencyType::Null, "Null"},
            {CurrencyType::Soft, "Soft"}, {CurrencyType::Hard, "Hard"});
ENGINE_ENUM(SoftCurrencyType, "SoftCurrencyType", {SoftCurrencyType::Null, "Null"},
            {SoftCurrencyType::Dollar, "Dollar"}, {SoftCurrencyType::Gold, "Gold"});
ENGINE_ENUM(HardCurrencyType, "HardCurrencyType", {HardCurrencyType::Null, "Null"},
            {HardCurrencyType::Gem, "Gem"});

}  // namespace CurrencySystem
