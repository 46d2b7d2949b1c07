// AudioSystem: the runtime's sound, over one AudioDevice.
//
// Game code plays a clip once at a point (PlayClipAtPoint) and sets the listener; the
// system frees finished sources at the end of every frame. With no audio system in the
// runtime, plays do nothing.
#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"

namespace engine::audio {

// The system's default output through OpenAL; where there is none, it says so once in the
// log and returns the null device, so a machine without sound still runs the game.
std::unique_ptr<AudioDevice> OpenAudioDevice(const char* deviceName = nullptr);

class AudioSystem final : public RuntimeSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);

    // The current runtime's audio system, or null.
    static AudioSystem* Find();
    // Plays through the current runtime's audio system, if it has one.
    static void PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, glm::vec3 position,
                                float volume = 1.0f);

    AudioDevice& device() { return *device_; }
    void EndOfFrame() override { device_->Reclaim(); }

private:
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine::audio
