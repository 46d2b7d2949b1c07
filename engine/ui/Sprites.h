// The UI's generated sprites: white shapes (tinted by an Image's colour) and a gold coin.
#pragma once

#include "engine/render/Image.h"

namespace engine {

enum class SpriteKind { None, RoundedRect, Circle, Coin };

// A square image of the sprite, `size` pixels wide, with antialiased edges.
render::Image MakeSpriteImage(SpriteKind kind, int size = 128);

}  // namespace engine
