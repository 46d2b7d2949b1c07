// Shop: the looks the player can buy with gold, which of them are owned and which are in use.
//
// Each slot (board wood, plank palette, screw metal) has one look in use; a look priced 0 is
// owned from the start, and the first look of a slot in the list is the one in use until
// another is chosen. At creation the shop reads the store ("ShopOwned": the bought looks'
// ids, "ShopInUse": the ids in use, both comma-separated; unknown ids are dropped) and paints
// the looks in use, so every board from then on wears them. A purchase is one durable write:
// the owned and in-use ids and the gold spent through the currency manager, together.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "economy/ShopLook.h"
#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"

namespace CurrencySystem {

class CurrencySO;

class Shop : public engine::Behaviour {
public:
    static constexpr const char* kOwnedKey = "ShopOwned";
    static constexpr const char* kInUseKey = "ShopInUse";
    static constexpr const char* kPurchaseHaptic = "Purchase";

    enum class LookState { ForSale, Owned, InUse };

    void Awake() override;

    LookState StateOf(const ShopLook& look) const;
    bool CanAfford(const ShopLook& look) const;
    // Buys the look and puts it in use; false, changing nothing, when it is not this shop's,
    // is owned already, or the gold is short.
    bool Buy(const ShopLook& look);
    // Puts an owned look in use; false when it is not owned.
    bool Use(const ShopLook& look);
    // The look in use in a slot, or null when the shop has none for it.
    const ShopLook* InUse(ShopSlot slot) const;

    // Raised after a purchase or a change of look.
    engine::Event<> changed;

    std::vector<std::shared_ptr<ShopLook>> looks;
    std::shared_ptr<CurrencySO> currency;

private:
    const ShopLook* Find(const std::string& lookId) const;
    bool Sells(const ShopLook& look) const;
    void LoadState();
    void SaveState() const;
    void PutInUse(const ShopLook& look);

    std::set<std::string> owned_;
    std::map<ShopSlot, std::string> inUse_;
};

}  // namespace CurrencySystem
