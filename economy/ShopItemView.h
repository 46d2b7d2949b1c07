// ShopItemView: one row of the shop panel: a look's preview, its name and its button.
//
// The preview is a strip of swatches painted in the look's colours (repeated to fill the
// strip). The button says what a press does: "Buy <price>" for a look for sale, disabled
// while the gold is short; "Use" for an owned look; "In use", disabled, for the look worn.
// The row follows the shop's changes and the gold's, while it is enabled.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace CurrencySystem {

class CurrencySO;
class Shop;
class ShopLook;

class ShopItemView : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Bound to the row's button: buys the look, or puts an owned one in use.
    void Press();
    // Shows the look's state now.
    void Refresh();
    // What the button says for the look's state now.
    std::string ButtonText() const;

    engine::Ref<Shop> shop;
    std::shared_ptr<ShopLook> look;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> buttonText;
    std::vector<engine::Ref<engine::Image>> swatches;

private:
    void OnCurrencyChanged(CurrencySO* currencySo, float amount);
    engine::Delegate<CurrencySO*, float> CurrencyListener() {
        return {this, &ShopItemView::OnCurrencyChanged};
    }
    void PaintSwatches();
    engine::Ref<Shop> listened_;  // the shop it listens to, while enabled
};

}  // namespace CurrencySystem
