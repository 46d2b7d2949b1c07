/*
 * Renders voices into one 16-bit clip. Add collects them, and Render sizes a float buffer to the
 * latest voice end, sums each voice into it, then clamps and converts. Mixing in float lets
 * overlapping voices exceed full scale until that last step.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {
namespace {

constexpr float kFadeSeconds = 0.004f;

float Oscillator(Wave wave, double phase, uint32_t& noise) {
    // Keeps the fraction of the cycle, so phase 2.25 gives t = 0.25.
    double t = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * t));
        case Wave::Square:
            return t < 0.5 ? 1.0f : -1.0f;
        // Rises from -1 at t = 0 to 1 at 0.5, then falls back; t = 0.25 gives 0.
        case Wave::Triangle:
            return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
        case Wave::Saw:
            return static_cast<float>(2.0 * t - 1.0);
        case Wave::Noise:
            noise ^= noise << 13;  // xorshift32: cheap, and the same on every machine
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) / 2147483648.0f - 1.0f;
    }
    return 0.0f;
}

// `left` is the time to the voice's last sample, so that sample is silent.
float Envelope(const Voice& v, float t, float left) {
    // A linear climb: with attack 0.005, t = 0.0025 gives 0.5.
    float level = v.attack > 0.0f && t < v.attack ? t / v.attack : 1.0f;
    if (t > v.attack) level *= std::exp(-v.decay * (t - v.attack));
    if (left < kFadeSeconds) level *= std::max(0.0f, left / kFadeSeconds);
    return level;
}

void MixVoice(const Voice& v, int sampleRate, uint32_t seed, std::vector<float>& out) {
    size_t first = static_cast<size_t>(std::lround(v.start * sampleRate));
    size_t count = static_cast<size_t>(std::lround(v.length * sampleRate));
    // Xorshift never leaves zero, so a zero seed is replaced by 1.
    uint32_t noise = seed ? seed : 1u;
    double phase = 0.0;
    // Start and length are rounded separately and can overrun the mix: 10.5 samples each round to
    // 11 + 11 = 22, while their sum gives 21. The second test stops that.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = static_cast<float>(i) / sampleRate;
        float hz = v.startHz + (v.endHz - v.startHz) * (t / v.length);
        float left = static_cast<float>(count - 1 - i) / sampleRate;
        out[first + i] += v.gain * Envelope(v, t, left) * Oscillator(v.wave, phase, noise);
        // Adding up phase sample by sample keeps the wave continuous while its pitch glides.
        phase += hz / sampleRate;
    }
}

}  // namespace

Synth::Synth(int sampleRate, uint32_t seed) : sampleRate_(sampleRate), seed_(seed) {}

Synth& Synth::Add(const Voice& voice) {
    // Other voices are dropped silently: MixVoice divides by the length and converts the start to
    // an unsigned index.
    if (voice.length > 0.0f && voice.start >= 0.0f) voices_.push_back(voice);
    return *this;
}

AudioClip Synth::Render(std::string name) const {
    float seconds = 0.0f;
    for (const Voice& v : voices_)
        seconds = std::max(seconds, v.start + v.length);
    std::vector<float> mix(static_cast<size_t>(std::lround(seconds * sampleRate_)), 0.0f);
    // Each voice gets its own seed, so two noise voices differ: seed 1 gives 1, 7920, 15839.
    for (size_t i = 0; i < voices_.size(); ++i)
        MixVoice(voices_[i], sampleRate_, seed_ + static_cast<uint32_t>(i) * 7919u, mix);

    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate_;
    clip.samples.reserve(mix.size());
    // A sum of 1.5 becomes 32767, and 0.5 becomes 16384.
    for (float s : mix)
        clip.samples.push_back(
            static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

}  // namespace engine::audio
