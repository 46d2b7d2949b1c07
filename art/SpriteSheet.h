// A contact sheet of sprites, to judge them side by side: each in a cell of its own over the
// dark backdrop the interface sits on, tinted white (as drawn), with its name below when a
// font is given.
#pragma once

#include <span>

#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/ui/SpriteTable.h"

namespace art {

struct SpriteSheetLayout {
    int cell = 176;  // pixels per cell side
    int columns = 6;
    int label = 24;  // pixels under each picture for its name
};

engine::render::Image MakeSpriteSheet(std::span<const engine::Sprite* const> sprites,
                                      const engine::render::Font* font,
                                      SpriteSheetLayout layout = {});

}  // namespace art
