/*
 * Holds sprites by name in one shared table, filled with the engine's own on first use. Add checks
 * each entry before storing it, and lookups return pointers to the stored sprites.
 */
#include "engine/ui/SpriteTable.h"

#include "engine/ui/Sprites.h"

namespace engine {

SpriteTable& SpriteTable::Instance() {
    static SpriteTable table;
    return table;
}

SpriteTable::SpriteTable() {
    for (const Sprite& sprite : EngineSprites())
        Add(sprite);
}

bool SpriteTable::Add(const Sprite& sprite) {
    bool usable = !sprite.name.empty() && sprite.draw && sprite.size >= 1 &&
                  sprite.size <= kMaxSize && sprite.aspect >= 1.0f / 16 && sprite.aspect <= 16.0f;
    if (!usable) return false;
    // emplace leaves an existing entry alone: adding an equal sprite again succeeds, while a
    // different one under a taken name returns false.
    auto [it, added] = sprites_.emplace(sprite.name, sprite);
    return added || it->second == sprite;
}

const Sprite* SpriteTable::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::string SpriteTable::Names() const {
    std::string out;
    for (const auto& [name, sprite] : sprites_)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

std::vector<const Sprite*> SpriteTable::All() const {
    std::vector<const Sprite*> out;
    for (const auto& [name, sprite] : sprites_)
        out.push_back(&sprite);
    return out;
}

}  // namespace engine
