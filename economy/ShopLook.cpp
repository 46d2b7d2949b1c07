/*
 * Describes a look's fields to the content system, and applies a look by copying material values
 * into the target objects, so the pointers others hold to those targets stay valid.
 */
#include "economy/ShopLook.h"

#include "engine/content/TypeBuilder.h"

namespace CurrencySystem {

ENGINE_ENUM(ShopSlot, "ShopSlot", {ShopSlot::BoardWood, "BoardWood"},
            {ShopSlot::PlankPalette, "PlankPalette"}, {ShopSlot::ScrewMetal, "ScrewMetal"});

ENGINE_ASSET(ShopLook, "ShopLook") {
    type.Field("lookId", &ShopLook::lookId);
    type.Field("displayName", &ShopLook::displayName);
    type.Field("slot", &ShopLook::slot);
    type.Field("price", &ShopLook::price).Range(0, 1000000);
    type.Field("materials", &ShopLook::materials);
    type.Field("targets", &ShopLook::targets);
}

bool ShopLook::Apply() const {
    if (materials.empty()) return false;
    // With 2 materials and 3 targets, target 2 takes material 0 again. A null on either side skips
    // that target, and a material that is its own target is not copied.
    for (size_t i = 0; i < targets.size(); ++i) {
        const MaterialPtr& from = materials[i % materials.size()];
        if (targets[i] && from && targets[i] != from) *targets[i] = *from;
    }
    return true;
}

std::vector<glm::vec4> ShopLook::SwatchColours() const {
    std::vector<glm::vec4> colours;
    for (const MaterialPtr& m : materials)
        if (m) colours.push_back(m->color);
    // One wood alone reads better with its grain beside it.
    if (materials.size() == 1 && materials[0]) {
        glm::vec4 grain = materials[0]->GetVector("grainColor");
        // A grain with zero alpha counts as none, leaving the single base colour.
        if (grain.a > 0.0f) colours.push_back(grain);
    }
    return colours;
}

}  // namespace CurrencySystem
