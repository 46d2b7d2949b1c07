// The game's interface pictures, drawn by code and offered to content by name through the
// engine's sprite table ("sprite": "Gem").
//
// White glyphs ("Check", "Cross", "Close", "Gear", "Reload", "Next", "SoundOn", "SoundOff",
// "VibrationOn", "VibrationOff") are white with alpha, so an Image's colour tints them. The
// currency pictures ("Gem", "Dollar", "Gold") and the celebration pictures ("Celebration1" to
// "Celebration4") carry their colours: tint them white to show them as drawn. "Panel" and
// "Button" are white backgrounds to tint, the button with a grey lip below. "CartoonHand" and
// "LifelikeHand" are the pointer hands of screen captures, in their own colours.
#pragma once

#include <vector>

#include "engine/ui/SpriteTable.h"

namespace art {

std::vector<engine::Sprite> GlyphSprites();
std::vector<engine::Sprite> CurrencySprites();
std::vector<engine::Sprite> CelebrationSprites();
std::vector<engine::Sprite> BackgroundSprites();
std::vector<engine::Sprite> HandSprites();
// All of the above.
std::vector<engine::Sprite> InterfaceSprites();

// Adds them to the process's sprite table; false (and an error logged) for any that a name
// already taken kept out.
bool RegisterInterfaceSprites();

}  // namespace art
