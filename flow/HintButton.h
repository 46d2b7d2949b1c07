// HintButton: the game panel's hint, bought with gold: a press spends the price through the
// currency manager and pulses at once the screw the idle hint would choose.
//
// The button is pressable only while the balance covers the price (it says the price either
// way, and its group fades while the gold is short: a dark button tinted grey looks the same);
// a press that finds no screw to hint (nothing being played, or nothing free) costs nothing.
// It follows the gold's announcements while enabled.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Delegate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine
namespace CurrencySystem {
class CurrencySO;
}
class IdleHint;

class HintButton : public engine::Behaviour {
public:
    static constexpr const char* kHintHaptic = "Hint";
    static constexpr float kShortAlpha = 0.45f;  // the group's alpha while the gold is short

    void OnEnable() override;
    void OnDisable() override;

    // Bound to the button.
    void Press() { BuyHint(); }
    // Pays and hints; false when it did neither.
    bool BuyHint();
    bool CanAfford() const;
    // Shows the price and whether the balance covers it.
    void Refresh();

    int32_t price = 0;
    std::shared_ptr<CurrencySystem::CurrencySO> currency;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::CanvasGroup> fade;
    engine::Ref<IdleHint> idleHint;

private:
    void OnCurrencyChanged(CurrencySystem::CurrencySO* currencySo, float amount);
    engine::Delegate<CurrencySystem::CurrencySO*, float> Listener() {
        return {this, &HintButton::OnCurrencyChanged};
    }
};
