/*
 * Sells looks and keeps two records, the owned ids and the id in use for each slot, which Awake
 * rebuilds from the configured looks and the store. Ids become looks through Find, so a stored id
 * that is no longer in the list drops out. Buy and Use update the records first, then save, paint
 * and raise changed, so a listener asking for a look's state gets the new one.
 */
#include "economy/Shop.h"

#include <sstream>

#include "economy/CurrencyManager.h"
#include "economy/CurrencySO.h"
#include "engine/base/Log.h"
#include "feedback/GameSounds.h"
#include "feedback/HapticManager.h"
#include "feedback/SFXManager.h"
#include "services/save/SaveManager.h"

namespace CurrencySystem {

using Vellmark::SaveManager::SaveManager;

namespace {

// Empty pieces are skipped, so an empty text gives no ids and "a,,b" gives a and b. Nothing is
// escaped: an id containing a comma would come back as two.
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::stringstream in(text);
    std::string id;
    while (std::getline(in, id, ','))
        if (!id.empty()) ids.push_back(id);
    return ids;
}

template <class Ids>
std::string JoinIds(const Ids& ids) {
    std::string text;
    for (const std::string& id : ids) {
        if (!text.empty()) text += ',';
        text += id;
    }
    return text;
}

}  // namespace

void Shop::Awake() {
    LoadState();
    for (const auto& [slot, id] : inUse_)
        if (const ShopLook* look = Find(id)) look->Apply();
}

const ShopLook* Shop::Find(const std::string& lookId) const {
    for (const auto& look : looks)
        if (look && look->lookId == lookId) return look.get();
    return nullptr;
}

// Compares addresses, not ids: of two looks with the same id, only the first in the list is sold.
bool Shop::Sells(const ShopLook& look) const {
    return Find(look.lookId) == &look;
}

void Shop::LoadState() {
    owned_.clear();
    inUse_.clear();
    for (const auto& look : looks) {
        if (!look) continue;
        if (look->price == 0) owned_.insert(look->lookId);
        // emplace leaves an existing entry alone, which makes the first look the default. The
        // stored choice further down has to replace it and so assigns through [].
        inUse_.emplace(look->slot, look->lookId);  // the first of each slot
    }
    for (const std::string& id : SplitIds(SaveManager::LoadValue(kOwnedKey, std::string()))) {
        if (Find(id))
            owned_.insert(id);
        else
            engine::Log::Warning("Shop: the stored look '" + id + "' is not sold; dropped");
    }
    for (const std::string& id : SplitIds(SaveManager::LoadValue(kInUseKey, std::string()))) {
        const ShopLook* look = Find(id);
        // The owned ids must be loaded by now: a stored choice counts only if it is owned,
        // otherwise the slot keeps its default.
        if (look && owned_.count(id)) inUse_[look->slot] = id;
    }
}

void Shop::SaveState() const {
    std::vector<std::string> bought, inUse;
    for (const auto& look : looks) {
        if (!look) continue;
        // Free looks are left out because LoadState grants them from their price each time.
        if (look->price > 0 && owned_.count(look->lookId)) bought.push_back(look->lookId);
        auto it = inUse_.find(look->slot);
        if (it != inUse_.end() && it->second == look->lookId) inUse.push_back(look->lookId);
    }
    SaveManager::SaveValue(kOwnedKey, JoinIds(bought));
    SaveManager::SaveValue(kInUseKey, JoinIds(inUse));
}

Shop::LookState Shop::StateOf(const ShopLook& look) const {
    auto it = inUse_.find(look.slot);
    if (it != inUse_.end() && it->second == look.lookId) return LookState::InUse;
    return owned_.count(look.lookId) ? LookState::Owned : LookState::ForSale;
}

bool Shop::CanAfford(const ShopLook& look) const {
    return CurrencyManager::I().HasAmount(currency.get(), static_cast<float>(look.price));
}

bool Shop::Buy(const ShopLook& look) {
    if (!Sells(look) || StateOf(look) != LookState::ForSale || !CanAfford(look)) return false;
    // Both records change before SaveState, which writes whatever they hold at that moment.
    owned_.insert(look.lookId);
    inUse_[look.slot] = look.lookId;
    {
        // The gold and the look reach the disk together, as a won level's reward does.
        Vellmark::SaveManager::SaveTransaction purchase = SaveManager::Transaction();
        SaveState();
        CurrencyManager::I().DecreaseAmount(currency.get(), static_cast<float>(look.price));
        purchase.Commit();
    }
    look.Apply();
    VellmarkHapticManager::HapticManager::I().Haptic(kPurchaseHaptic);
    SFXManager::I().PlayClipAtPointByName(GameSounds::COIN_LAND);
    changed.Invoke();
    return true;
}

bool Shop::Use(const ShopLook& look) {
    // The look already in use passes this test, so choosing it again saves, paints and announces
    // once more.
    if (!Sells(look) || StateOf(look) == LookState::ForSale) return false;
    PutInUse(look);
    return true;
}

void Shop::PutInUse(const ShopLook& look) {
    inUse_[look.slot] = look.lookId;
    SaveState();
    look.Apply();
    changed.Invoke();
}

const ShopLook* Shop::InUse(ShopSlot slot) const {
    auto it = inUse_.find(slot);
    return it == inUse_.end() ? nullptr : Find(it->second);
}

}  // namespace CurrencySystem
