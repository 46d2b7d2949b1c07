#include "feedback/GameSounds.h"

#include <memory>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"

using engine::audio::AudioClip;
using engine::audio::Synth;
using engine::audio::Voice;
using engine::audio::Wave;

namespace {

constexpr int kRate = 44100;

Voice V(Wave wave, float startHz, float endHz, float start, float length, float gain, float decay) {
    Voice v;
    v.wave = wave;
    v.startHz = startHz;
    v.endHz = endHz;
    v.start = start;
    v.length = length;
    v.gain = gain;
    v.decay = decay;
    return v;
}

// A dry tick: a falling square blip over a touch of noise.
AudioClip ButtonClick() {
    return Synth(kRate, 11)
        .Add(V(Wave::Square, 1900, 1300, 0, 0.045f, 0.35f, 70))
        .Add(V(Wave::Noise, 0, 0, 0, 0.012f, 0.2f, 200))
        .Render(GameSounds::BUTTON_CLICK);
}

// Threads giving way: a rising ratchet of clicks over a soft whirr.
AudioClip ScrewOut() {
    Synth synth(kRate, 23);
    synth.Add(V(Wave::Triangle, 260, 720, 0, 0.32f, 0.25f, 4));
    for (int i = 0; i < 6; ++i)
        synth.Add(V(Wave::Noise, 0, 0, 0.05f * i, 0.018f, 0.3f - 0.03f * i, 120));
    return synth.Render(GameSounds::SCREW_OUT);
}

// Wood scraping away: long noise with a low, falling body.
AudioClip TileSlide() {
    return Synth(kRate, 37)
        .Add(V(Wave::Noise, 0, 0, 0, 0.45f, 0.22f, 5))
        .Add(V(Wave::Sine, 170, 90, 0, 0.4f, 0.3f, 6))
        .Render(GameSounds::TILE_SLIDE);
}

// A bright rising arpeggio, C E G C.
AudioClip LevelWon() {
    Synth synth(kRate, 41);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i)
        synth.Add(V(Wave::Sine, notes[i], notes[i], 0.11f * i, 0.4f, 0.3f, 5));
    return synth.Render(GameSounds::LEVEL_WON);
}

// The coin's two-note chime.
AudioClip CoinLand() {
    return Synth(kRate, 53)
        .Add(V(Wave::Square, 988, 988, 0, 0.07f, 0.2f, 10))
        .Add(V(Wave::Square, 1319, 1319, 0.07f, 0.28f, 0.2f, 9))
        .Render(GameSounds::COIN_LAND);
}

// A soft, low double knock: something that will not give, said gently.
AudioClip Blocked() {
    return Synth(kRate, 67)
        .Add(V(Wave::Sine, 230, 170, 0, 0.09f, 0.34f, 28))
        .Add(V(Wave::Sine, 190, 140, 0.085f, 0.11f, 0.26f, 26))
        .Add(V(Wave::Noise, 0, 0, 0, 0.012f, 0.06f, 220))
        .Render(GameSounds::BLOCKED);
}

}  // namespace

std::vector<AudioClip> GameSounds::Make() {
    return {ButtonClick(), ScrewOut(), TileSlide(), LevelWon(), CoinLand(), Blocked()};
}

void GameSounds::RegisterGameSounds() {
    engine::audio::ClipLibrary& library = engine::audio::ClipLibrary::Instance();
    if (library.Has(BUTTON_CLICK)) return;  // made once a process
    for (AudioClip& clip : Make())
        library.Add(std::make_shared<const AudioClip>(std::move(clip)));
}
