// Synth: makes clips from a few voices (tones and noise), so a game needs no sound files.
//
// A voice is a waveform whose pitch glides linearly from startHz to endHz, with a linear
// attack, an exponential decay and a short fade at its end (no click when it stops). Voices
// are summed and clamped to full scale. The same voices and seed give the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Voice {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float start = 0.0f;   // seconds into the clip
    float length = 0.1f;  // seconds
    float gain = 0.5f;    // peak amplitude, full scale 1
    float attack = 0.005f;
    float decay = 0.0f;  // per second: the envelope is exp(-decay * t) after the attack
};

class Synth {
public:
    explicit Synth(int sampleRate = 44100, uint32_t seed = 1);

    Synth& Add(const Voice& voice);
    AudioClip Render(std::string name) const;

private:
    int sampleRate_;
    uint32_t seed_;
    std::vector<Voice> voices_;
};

}  // namespace engine::audio
