// The game's sound effects, made by the synthesizer (no sound files), and their names.
//
// RegisterGameSounds makes them once and adds them to the clip library, so the sound list
// in the content can name them; it runs with the content-type registration.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

struct GameSounds {
    static constexpr const char* BUTTON_CLICK = "UI_ButtonClick";
    static constexpr const char* SCREW_OUT = "ScrewOut";
    static constexpr const char* TILE_SLIDE = "TileSlide";
    static constexpr const char* LEVEL_WON = "LevelWon";
    static constexpr const char* COIN_LAND = "CoinLand";
    static constexpr const char* BLOCKED = "Blocked";

    static std::vector<engine::audio::AudioClip> Make();
    static void RegisterGameSounds();
};
