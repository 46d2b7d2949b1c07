// NullAudioDevice: plays nothing; keeps the listener settings so they read back as set.
#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

class NullAudioDevice final : public AudioDevice {
public:
    void PlayOnce(const std::shared_ptr<const AudioClip>&, glm::vec3, float) override {}
    void Reclaim() override {}
    size_t LiveSources() const override { return 0; }

    void SetListenerVolume(float volume) override;
    float ListenerVolume() const override { return volume_; }
    void SetListenerPosition(glm::vec3 position) override { position_ = position; }
    glm::vec3 ListenerPosition() const override { return position_; }

private:
    float volume_ = 1.0f;
    glm::vec3 position_{0.0f};
};

}  // namespace engine::audio
