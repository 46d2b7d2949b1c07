// BalanceView: what the currency panels share, a soft and a hard balance, each shown as an
// icon and a prefixed amount text (AmountText), and kept current from currency announcements.
//
// The soft slot shows one soft currency, the panel's own (a dollar change never lands in a
// gold slot). An announcement of a Null-typed currency changes nothing; a CurrencyType outside
// the enum
// raises ArgumentOutOfRangeError ("currencyType" and the value), which the engine logs. A text
// or image field left empty is skipped with a warning that names it.
#pragma once

#include <string>
#include <string_view>

#include "economy/CurrencyTypes.h"
#include "engine/base/Delegate.h"
#include "engine/core/Ref.h"
#include "ui/ViewBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace CurrencySystem {

class CurrencySO;

class BalanceView : public Vellmark::UIViewManager::ViewBase {
public:
    explicit BalanceView(SoftCurrencyType soft) : soft_(soft) {}

    void OnCurrencyChanged(CurrencySO* currencySo, float amount);

    engine::Ref<engine::Image> softCurrencyImage;
    engine::Ref<engine::Text> softCurrencyText;
    std::string softCurrencyPrefix;
    engine::Ref<engine::Image> hardCurrencyImage;
    engine::Ref<engine::Text> hardCurrencyText;
    std::string hardCurrencyPrefix;

protected:
    // This view's OnCurrencyChanged as a listener, to add when enabled and remove when not.
    engine::Delegate<CurrencySO*, float> Listener();
    // The icons and in-memory balances of the manager's soft currency of this panel and its gem.
    void ShowManagerBalances();
    void SetSoftText(std::string text) const;
    void Warn(std::string_view message) const;

private:
    void SetText(const engine::Ref<engine::Text>& text, const char* field, std::string value) const;
    void SetIcon(const engine::Ref<engine::Image>& image, const char* field,
                 const CurrencySO* definition) const;

    const SoftCurrencyType soft_;
};

}  // namespace CurrencySystem
