/*
 * Owns the device that sounds go to, and routes static play calls to the current runtime's system.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioDevice.h"

namespace engine::audio {

// Null is replaced here so that device() and EndOfFrame can dereference device_ without a check.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {}

AudioSystem* AudioSystem::Find() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, glm::vec3 position,
                                  float volume) {
    if (AudioSystem* system = Find(); system && clip)
        system->device().PlayOnce(clip, position, volume);
}

}  // namespace engine::audio
