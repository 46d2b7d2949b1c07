// One named sound of the sound list: its clip, its volume and its debug key.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"

namespace Vellmark::SO {

struct AudioClipInfo {
    std::string soundName;
    float volume = 1.0f;
    engine::Key keyCode = engine::Key::None;
    std::shared_ptr<const engine::audio::AudioClip> audioClip;  // may be missing
};

}  // namespace Vellmark::SO
