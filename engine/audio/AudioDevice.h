// AudioDevice: what plays sounds. Each sound plays once on a temporary source, at a point
// in space and with a volume; Reclaim frees the sources whose sound has ended.
//
// The listener volume scales everything (0 mutes); the listener position is where the
// player's ears are. Devices: OpenAL (OpenAlDevice.h) and the null device, which plays
// nothing, for machines without sound.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual void PlayOnce(const std::shared_ptr<const AudioClip>& clip, glm::vec3 position,
                          float volume) = 0;
    virtual void Reclaim() = 0;
    virtual size_t LiveSources() const = 0;

    virtual void SetListenerVolume(float volume) = 0;
    virtual float ListenerVolume() const = 0;
    virtual void SetListenerPosition(glm::vec3 position) = 0;
    virtual glm::vec3 ListenerPosition() const = 0;
};

}  // namespace engine::audio
