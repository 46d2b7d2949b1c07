/*
 * Keeps one shop row in step with its shop and the currency. Enabling it subscribes to both,
 * paints the swatches once and refreshes; until it is disabled, each announcement from either runs
 * Refresh again. Press and Refresh ask the shop for the look's state each time instead of storing
 * it, and do nothing without a shop or a look.
 */
#include "economy/ShopItemView.h"

#include "core/CurrencyEvents.h"
#include "economy/Shop.h"
#include "economy/ShopLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CurrencySystem {

void ShopItemView::OnEnable() {
    EventManager::OnCurrencyChanged.AddListener(CurrencyListener());
    // Remembers the shop subscribed to, so OnDisable unsubscribes from that one even if `shop` has
    // been reassigned meanwhile.
    listened_ = shop;
    if (Shop* s = listened_.Get()) s->changed.AddListener(this, &ShopItemView::Refresh);
    PaintSwatches();
    Refresh();
}

void ShopItemView::OnDisable() {
    EventManager::OnCurrencyChanged.RemoveListener(CurrencyListener());
    if (Shop* s = listened_.Get()) s->changed.RemoveListener(this, &ShopItemView::Refresh);
    listened_.Reset();
}

void ShopItemView::OnCurrencyChanged(CurrencySO*, float) {
    Refresh();
}

void ShopItemView::Press() {
    Shop* s = shop.Get();
    if (!s || !look) return;
    // Whatever is not for sale goes to Use, a look already in use included, though Refresh
    // disables the button in that state.
    if (s->StateOf(*look) == Shop::LookState::ForSale)
        s->Buy(*look);
    else
        s->Use(*look);
}

std::string ShopItemView::ButtonText() const {
    const Shop* s = shop.Get();
    if (!s || !look) return "";
    switch (s->StateOf(*look)) {
        case Shop::LookState::InUse:
            return "In use";
        case Shop::LookState::Owned:
            return "Use";
        case Shop::LookState::ForSale:
            break;
    }
    return "Buy " + std::to_string(look->price);
}

void ShopItemView::Refresh() {
    const Shop* s = shop.Get();
    if (!s || !look) return;
    if (engine::Text* name = nameText.Get()) name->SetText(look->displayName);
    if (engine::Text* label = buttonText.Get()) label->SetText(ButtonText());
    const Shop::LookState state = s->StateOf(*look);
    const bool pressable = state == Shop::LookState::Owned ||
                           (state == Shop::LookState::ForSale && s->CanAfford(*look));
    if (engine::Button* b = button.Get()) b->SetInteractable(pressable);
}

void ShopItemView::PaintSwatches() {
    if (!look) return;
    const std::vector<glm::vec4> colours = look->SwatchColours();
    if (colours.empty()) return;
    // The index wraps: 5 swatches over 2 colours take colours 0, 1, 0, 1, 0. The empty check above
    // keeps the modulo from dividing by zero.
    for (size_t i = 0; i < swatches.size(); ++i)
        if (engine::Image* swatch = swatches[i].Get())
            swatch->SetColor(colours[i % colours.size()]);
}

}  // namespace CurrencySystem
