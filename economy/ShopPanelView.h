// ShopPanelView: the shop's panel, opened from the top bar; a class of its own, so the view
// manager can switch it apart from the others. Its rows (ShopItemView) show themselves.
#pragma once

#include "ui/ViewBase.h"

namespace CurrencySystem {

class ShopPanelView : public Vellmark::UIViewManager::ViewBase {};

}  // namespace CurrencySystem
