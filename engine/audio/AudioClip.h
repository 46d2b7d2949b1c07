// AudioClip: a sound held in memory as mono 16-bit PCM, ready for any device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;

    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f;
    }
};

}  // namespace engine::audio
