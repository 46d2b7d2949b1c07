/*
 * Joins the five sprite groups into one list, in the order written, and offers each sprite to the
 * shared table.
 */
#include "art/InterfaceSprites.h"

#include "engine/base/Log.h"

namespace art {

std::vector<engine::Sprite> InterfaceSprites() {
    std::vector<engine::Sprite> all;
    for (auto group :
         {GlyphSprites, CurrencySprites, CelebrationSprites, BackgroundSprites, HandSprites}) {
        std::vector<engine::Sprite> sprites = group();
        all.insert(all.end(), sprites.begin(), sprites.end());
    }
    return all;
}

bool RegisterInterfaceSprites() {
    engine::SpriteTable& table = engine::SpriteTable::Instance();
    bool ok = true;
    for (const engine::Sprite& sprite : InterfaceSprites()) {
        // A refused sprite doesn't stop the loop: the rest are still offered.
        if (table.Add(sprite)) continue;
        engine::Log::Error("UI sprite '" + sprite.name + "' not added");
        ok = false;
    }
    return ok;
}

}  // namespace art
