// The engine's own sprites: white shapes an Image's colour tints ("RoundedRect", "Circle",
// "Ring") and a gold coin ("Coin").
#pragma once

#include <span>

#include "engine/ui/SpriteTable.h"

namespace engine {

std::span<const Sprite> EngineSprites();

}  // namespace engine
