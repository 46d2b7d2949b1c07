/*
 * Turns currency announcements and manager lookups into text and icons. ShowManagerBalances fills
 * both slots from CurrencyManager, while OnCurrencyChanged rewrites only the text of the slot that
 * the announced currency belongs to, using the announced amount without asking the manager. Both
 * write text through SetText, so an empty reference costs a warning and the rest of the panel
 * still updates.
 */
#include "economy/BalanceView.h"

#include <typeinfo>
#include <utility>

#include "economy/AmountText.h"
#include "economy/ArgumentOutOfRangeError.h"
#include "economy/CurrencyManager.h"
#include "economy/CurrencySO.h"
#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CurrencySystem {

void BalanceView::OnCurrencyChanged(CurrencySO* currencySo, float amount) {
    // This has to come before the switch, which reads the type through the pointer.
    if (!currencySo) {
        Warn("a change without a currency is ignored");
        return;
    }
    switch (currencySo->currencyType) {
        case CurrencyType::Null:
            return;
        case CurrencyType::Hard:
            // The kind of hard currency is not compared here, unlike the soft case below: an
            // announcement of type Hard writes this slot.
            SetText(hardCurrencyText, "hardCurrencyText", AmountText(hardCurrencyPrefix, amount));
            return;
        case CurrencyType::Soft:
            if (currencySo->softCurrencyType != soft_) return;
            SetSoftText(AmountText(softCurrencyPrefix, amount));
            return;
    }
    // Each case above returns, so only a value that none of them names gets here.
    throw ArgumentOutOfRangeError("currencyType", static_cast<int32_t>(currencySo->currencyType));
}

engine::Delegate<CurrencySO*, float> BalanceView::Listener() {
    return {this, &BalanceView::OnCurrencyChanged};
}

void BalanceView::ShowManagerBalances() {
    CurrencyManager& manager = CurrencyManager::I();
    // A lookup takes both kinds, and the one that does not apply is passed as Null: the soft
    // lookups give HardCurrencyType::Null, the hard ones SoftCurrencyType::Null.
    SetIcon(softCurrencyImage, "softCurrencyImage",
            manager.GetCurrencySO(CurrencyType::Soft, soft_, HardCurrencyType::Null));
    SetSoftText(AmountText(softCurrencyPrefix,
                           manager.GetAmount(CurrencyType::Soft, soft_, HardCurrencyType::Null)));
    SetIcon(
        hardCurrencyImage, "hardCurrencyImage",
        manager.GetCurrencySO(CurrencyType::Hard, SoftCurrencyType::Null, HardCurrencyType::Gem));
    SetText(
        hardCurrencyText, "hardCurrencyText",
        AmountText(hardCurrencyPrefix, manager.GetAmount(CurrencyType::Hard, SoftCurrencyType::Null,
                                                         HardCurrencyType::Gem)));
}

void BalanceView::SetSoftText(std::string text) const {
    SetText(softCurrencyText, "softCurrencyText", std::move(text));
}

void BalanceView::Warn(std::string_view message) const {
    engine::Log::Warning(engine::DottedTypeName(typeid(*this)) + ": " + std::string(message));
}

// field is the member's name as the warning should print it, for example "hardCurrencyText is not
// set"; it has no effect on the text shown.
void BalanceView::SetText(const engine::Ref<engine::Text>& text, const char* field,
                          std::string value) const {
    if (!text) {
        Warn(std::string(field) + " is not set");
        return;
    }
    text->SetText(std::move(value));
}

void BalanceView::SetIcon(const engine::Ref<engine::Image>& image, const char* field,
                          const CurrencySO* definition) const {
    if (!image) {
        Warn(std::string(field) + " is not set");
        return;
    }
    // Without a definition there is no icon to read, so the image keeps the sprite it already had.
    if (!definition) {
        Warn(std::string(field) + ": no such currency is registered");
        return;
    }
    image->sprite = definition->icon;
}

}  // namespace CurrencySystem
