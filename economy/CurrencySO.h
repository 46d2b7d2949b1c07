// CurrencySO: one currency's definition, authored as a configuration asset. The game's code
// reads its triple, its icon, its save key and its initial amount; the texts are for people.
#pragma once

#include <string>

#include "economy/CurrencyTypes.h"
#include "engine/content/Asset.h"

namespace CurrencySystem {

class CurrencySO : public engine::content::Asset {
public:
    CurrencySystem::CurrencyType CurrencyType = CurrencySystem::CurrencyType::Null;
    CurrencySystem::SoftCurrencyType SoftCurrencyType = CurrencySystem::SoftCurrencyType::Null;
    CurrencySystem::HardCurrencyType HardCurrencyType = CurrencySystem::HardCurrencyType::Null;
    std::string Icon;  // a sprite name (engine/ui/SpriteTable.h); empty for none
    std::string Description;
    std::string DisplayName;
    // The save-store key of this currency's balance.
    std::string UniqueSaveKey;
    // The balance while the store holds nothing under UniqueSaveKey.
    float InitialAmount = 0.0f;

    // Whether both definitions name the same currency (the same triple).
    bool SameTypeAs(const CurrencySO& other) const;
};

}  // namespace CurrencySystem
