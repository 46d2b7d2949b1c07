// Registers the economy's components and configuration assets with content loading.
#pragma once

namespace CurrencySystem {

void RegisterEconomyContentTypes();

}  // namespace CurrencySystem
