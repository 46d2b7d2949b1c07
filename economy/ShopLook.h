// ShopLook: a look the shop sells, a configuration asset: a board wood, a plank palette or a
// screw metal, its price in gold and the materials it paints.
//
// A look paints its materials over the game's own (`targets`: the board's, the planks' or the
// screws' shared material files), value for value, so every renderer that wears a target, on
// the board now or built later, shows the look. A palette with fewer materials than targets
// repeats them in order. Each slot's free look holds the game's original values, so putting it
// back in use undoes the others.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/render/Material.h"

namespace CurrencySystem {

enum class ShopSlot : int32_t { BoardWood = 0, PlankPalette = 1, ScrewMetal = 2 };

class ShopLook : public engine::content::Asset {
public:
    using MaterialPtr = std::shared_ptr<engine::render::Material>;

    // Paints every target; false (and nothing painted) when the look has no materials.
    bool Apply() const;
    // The colours its preview shows: each material's base colour, in order.
    std::vector<glm::vec4> SwatchColours() const;

    std::string lookId;  // what the store keeps; unique over the shop
    std::string displayName;
    ShopSlot slot = ShopSlot::BoardWood;
    int32_t price = 0;
    std::vector<MaterialPtr> materials;
    std::vector<MaterialPtr> targets;
};

}  // namespace CurrencySystem
