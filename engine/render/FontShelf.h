// FontShelf: the fonts a renderer draws in besides its default one, each file loaded once.
//
// Ids start at 1 (0 is the renderer's default font). A file that does not load gets an id too,
// which finds no font, so the text falls back to the default and the file is not tried again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"

namespace engine::render {

using FontId = std::uint32_t;

class FontShelf {
public:
    // The id of the font in `path`; *loadedNow tells whether this call loaded it.
    FontId Load(const std::string& path, bool* loadedNow = nullptr);
    // The font of an id, or null (the default font's 0, a file that did not load).
    const Font* Find(FontId id) const;

private:
    struct Entry {
        std::string path;
        std::unique_ptr<Font> font;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine::render
