/*
 * Limits the listener volume to 0 to 1: 1.5 reads back as 1.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

namespace engine::audio {

void NullAudioDevice::SetListenerVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine::audio
