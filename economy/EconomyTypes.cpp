#include "economy/EconomyTypes.h"

#include "economy/CurrencyManager.h"
#include "economy/CurrencySaveManager.h"
#include "engine/content/TypeBuilder.h"

namespace CurrencySystem {

ENGINE_COMPONENT(CurrencyManager, "CurrencyManager") {
    type.Field("CurrencySOList", &CurrencyManager::CurrencySOList);
}

ENGINE_COMPONENT(CurrencySaveManager, "CurrencySaveManager") {}

void RegisterEconomyContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(CurrencySO);
    ENGINE_LINK_CONTENT_TYPE(CurrencyType);
    ENGINE_LINK_CONTENT_TYPE(SoftCurrencyType);
    ENGINE_LINK_CONTENT_TYPE(HardCurrencyType);
    ENGINE_LINK_CONTENT_TYPE(CurrencyManager);
    ENGINE_LINK_CONTENT_TYPE(CurrencySaveManager);
}

}  // namespace CurrencySystem
