// The game's sound list (a configuration asset); an index into allSounds names a sound.
// The keys bound to sounds are a developer's tool: in a release build they play only when
// debugKeysEnabled is on, which the program's --dev switches on.
#pragma once

#include <vector>

#include "engine/content/Asset.h"
#include "feedback/AudioClipInfo.h"

namespace Vellmark::SO {

class SoundConfig : public engine::content::Asset {
public:
    std::vector<AudioClipInfo> allSounds;
    bool debugKeysEnabled = false;
};

}  // namespace Vellmark::SO
