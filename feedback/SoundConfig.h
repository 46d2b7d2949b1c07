// The game's sound list (a configuration asset); an index into allSounds names a sound.
#pragma once

#include <vector>

#include "engine/content/Asset.h"
#include "feedback/AudioClipInfo.h"

namespace Vellmark::SO {

class SoundConfig : public engine::content::Asset {
public:
    std::vector<AudioClipInfo> allSounds;
};

}  // namespace Vellmark::SO
