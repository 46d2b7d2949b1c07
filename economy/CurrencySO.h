// CurrencySO: one currency's definition, authored as a configuration asset. The game's code
// reads its triple, its icon, its save key and its initial amount; the texts are for people.
#pragma once

#include <string>

#include "economy/CurrencyTypes.h"
#include "engine/content/Asset.h"

namespace CurrencySystem {

class CurrencySO : public engine::content::Asset {
public:
    CurrencySystem::CurrencyType currencyType = CurrencySystem::CurrencyType::Null;
    CurrencySystem::SoftCurrencyType softCurrencyType = CurrencySystem::SoftCurrencyType::Null;
    CurrencySystem::HardCurrencyType hardCurrencyType = CurrencySystem::HardCurrencyType::Null;
    std::string icon;  // a sprite name (engine/ui/SpriteTable.h); empty for none
    std::string description;
    std::string displayName;
    // The save-store key of this currency's balance.
    std::string uniqueSaveKey;
    // The balance while the store holds nothing under UniqueSaveKey.
    float initialAmount = 0.0f;

    // Whether both definitions name the same currency (the same triple).
    bool SameTypeAs(const CurrencySO& other) const;
};

}  // namespace CurrencySystem
