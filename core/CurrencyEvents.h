// The currency-changed callback list: the currency manager raises it after every change
// of a balance, with the currency's definition and its new balance.
#pragma once

#include "engine/base/Event.h"

namespace CurrencySystem {

class CurrencySO;

class EventManager {
public:
    EventManager() = delete;
    static inline engine::Event<CurrencySO*, float> OnCurrencyChanged;
};

}  // namespace CurrencySystem
