/*
 * Describes the economy's components to content loading: each block ties the field names used in
 * content to C++ members, and both balance panels share one helper for the fields they have in
 * common. RegisterEconomyContentTypes then names the types so that their registrations are linked
 * in, including assets and enums described in other source files.
 */
#include "economy/EconomyTypes.h"

#include "economy/CurrencyAnimationHandler.h"
#include "economy/CurrencyManager.h"
#include "economy/CurrencyPanelView.h"
#include "economy/CurrencySaveManager.h"
#include "economy/LevelCoinContainer.h"
#include "economy/MoneyPanelView.h"
#include "economy/Score.h"
#include "economy/Shop.h"
#include "economy/ShopItemView.h"
#include "economy/ShopLook.h"
#include "economy/ShopPanelView.h"
#include "economy/StoredBalanceText.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MethodRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CurrencySystem {

namespace {

// A template because the two panels have different builder types but inherit the same members. A
// field added here reaches both MoneyPanelView and CurrencyPanelView.
template <class View>
void DescribeBalanceFields(engine::content::TypeBuilder<View>& type) {
    type.Field("softCurrencyImage", &View::softCurrencyImage);
    type.Field("softCurrencyText", &View::softCurrencyText);
    type.Field("softCurrencyPrefix", &View::softCurrencyPrefix);
    type.Field("hardCurrencyImage", &View::hardCurrencyImage);
    type.Field("hardCurrencyText", &View::hardCurrencyText);
    type.Field("hardCurrencyPrefix", &View::hardCurrencyPrefix);
}

}  // namespace

// CurrencyPanelView names this function as a friend, which lets it take the address of the private
// levelGoldContainer. A change to its name or signature here alone loses that access.
void DescribeCurrencyPanelView(engine::content::TypeBuilder<CurrencyPanelView>& type) {
    DescribeBalanceFields(type);
    type.Field("levelGoldContainer", &CurrencyPanelView::levelGoldContainer);
}

void DescribeCurrencyAnimationHandler(
    engine::content::TypeBuilder<CurrencyAnimationHandler>& type) {
    using H = CurrencyAnimationHandler;
    type.Field("currencyPanelView", &H::currencyPanelView);
    type.Field("levelEndClaimedIconCount", &H::levelEndClaimedIconCount).Range(0, 500);
    type.Field("animStartPoint", &H::animStartPoint);
    type.Field("refCurrencyIconOnScene", &H::refCurrencyIconOnScene);
    type.Field("targetCurrencyIconOnScene", &H::targetCurrencyIconOnScene);
    type.Field("explodeAnimForceAmount", &H::explodeAnimForceAmount);
    type.Field("explodeAnimDuration", &H::explodeAnimDuration);
    type.Field("moveToTargetAnimDuration", &H::moveToTargetAnimDuration);
    type.Field("explosionEase", &H::explosionEase);
    type.Field("moveToTargetEase", &H::moveToTargetEase);
    type.Field("goldPosOffset", &H::goldPosOffset);
}

// The order of this list counts: among definitions with the same triple, the lookups find the
// first.
ENGINE_COMPONENT(CurrencyManager, "CurrencyManager") {
    type.Field("CurrencySOList", &CurrencyManager::currencySOList);
}

// No field is set from content, but the component still has to be registered under its name for a
// scene to hold it.
ENGINE_COMPONENT(CurrencySaveManager, "CurrencySaveManager") {}

ENGINE_COMPONENT(MoneyPanelView, "MoneyPanelView") {
    DescribeBalanceFields(type);
}

ENGINE_COMPONENT(CurrencyPanelView, "CurrencyPanelView") {
    DescribeCurrencyPanelView(type);
}

ENGINE_COMPONENT(CurrencyAnimationHandler, "CurrencyAnimationHandler") {
    DescribeCurrencyAnimationHandler(type);
}

ENGINE_COMPONENT(StoredBalanceText, "StoredBalanceText") {
    type.Field("currency", &StoredBalanceText::currency);
    type.Field("amountText", &StoredBalanceText::amountText);
    type.Field("prefix", &StoredBalanceText::prefix);
}

// The order of looks counts too: the first look of a slot is its default, and of looks sharing an
// id only the first can be bought.
ENGINE_COMPONENT(Shop, "Shop") {
    type.Field("looks", &Shop::looks);
    type.Field("currency", &Shop::currency);
}

ENGINE_COMPONENT(ShopItemView, "ShopItemView") {
    type.Field("shop", &ShopItemView::shop);
    type.Field("look", &ShopItemView::look);
    type.Field("nameText", &ShopItemView::nameText);
    type.Field("button", &ShopItemView::button);
    type.Field("buttonText", &ShopItemView::buttonText);
    type.Field("swatches", &ShopItemView::swatches);
}
// The description above covers fields only, so a method that content calls by name is registered
// separately.
ENGINE_REGISTER_METHOD(ShopItemView, Press);

ENGINE_COMPONENT(ShopPanelView, "ShopPanelView") {}

}  // namespace CurrencySystem

// Declared here, in this file, so registering the economy links it without a name to call.
ENGINE_COMPONENT(Score, "Score") {
    // A score set in content lasts only until the component's first frame, when the count starts
    // at 0.
    type.Field("score", &Score::score);
    type.Field("scoreText", &Score::scoreText);
}

namespace CurrencySystem {

// CurrencySO and the three currency enums are registered in CurrencySO.cpp, and LevelCoinContainer
// in its own source file. A linker may drop an object file from a library when nothing refers to
// it, and these entries provide the reference.
void RegisterEconomyContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(CurrencySO);
    ENGINE_LINK_CONTENT_TYPE(LevelCoinContainer);
    ENGINE_LINK_CONTENT_TYPE(CurrencyType);
    ENGINE_LINK_CONTENT_TYPE(SoftCurrencyType);
    ENGINE_LINK_CONTENT_TYPE(HardCurrencyType);
    ENGINE_LINK_CONTENT_TYPE(CurrencyManager);
    ENGINE_LINK_CONTENT_TYPE(CurrencySaveManager);
    ENGINE_LINK_CONTENT_TYPE(MoneyPanelView);
    ENGINE_LINK_CONTENT_TYPE(CurrencyPanelView);
    ENGINE_LINK_CONTENT_TYPE(CurrencyAnimationHandler);
    ENGINE_LINK_CONTENT_TYPE(StoredBalanceText);
    ENGINE_LINK_CONTENT_TYPE(ShopSlot);
    ENGINE_LINK_CONTENT_TYPE(ShopLook);
    ENGINE_LINK_CONTENT_TYPE(Shop);
    ENGINE_LINK_CONTENT_TYPE(ShopItemView);
    ENGINE_LINK_CONTENT_TYPE(ShopPanelView);
}

}  // namespace CurrencySystem
