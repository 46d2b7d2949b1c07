// An audio device that records what it was asked to play, for the feedback tests.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

// Each PlayOnce call appends one entry and makes no sound, so a test reads the plays back in call
// order. The listener's volume and position are plain stored values and do not change what is
// recorded.
class RecordingAudioDevice final : public engine::audio::AudioDevice {
public:
    struct Play {
        std::string clip;
        glm::vec3 position;
        float volume;
    };
    void PlayOnce(const std::shared_ptr<const engine::audio::AudioClip>& clip, glm::vec3 position,
                  float volume) override {
        // The name is copied, so an entry stays readable after its clip is gone. The clip is
        // dereferenced here and must not be null.
        plays.push_back({clip->name, position, volume});
    }
    void Reclaim() override {}
    size_t LiveSources() const override { return 0; }
    void SetListenerVolume(float volume) override { volume_ = volume; }
    float ListenerVolume() const override { return volume_; }
    void SetListenerPosition(glm::vec3 position) override { position_ = position; }
    glm::vec3 ListenerPosition() const override { return position_; }

    std::vector<std::string> Clips() const {
        std::vector<std::string> names;
        for (const Play& p : plays)
            names.push_back(p.clip);
        return names;
    }

    std::vector<Play> plays;

private:
    float volume_ = 1.0f;
    glm::vec3 position_{0.0f};
};
