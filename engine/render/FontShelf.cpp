/*
 * Stores fonts in load order and hands out index plus one as the id; entries are not removed, so
 * ids stay valid.
 */
#include "engine/render/FontShelf.h"

namespace engine::render {

FontId FontShelf::Load(const std::string& path, bool* loadedNow) {
    if (loadedNow) *loadedNow = false;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].path == path) return static_cast<FontId>(i + 1);
    entries_.push_back({path, Font::Load(path)});
    if (loadedNow) *loadedNow = entries_.back().font != nullptr;
    return static_cast<FontId>(entries_.size());
}

const Font* FontShelf::Find(FontId id) const {
    // Zero is refused first because id - 1 would wrap.
    if (id == 0 || id > entries_.size()) return nullptr;
    return entries_[id - 1].font.get();
}

}  // namespace engine::render
