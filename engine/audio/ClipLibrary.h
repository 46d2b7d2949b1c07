// ClipLibrary: the process's clips by name, so content can name a clip ("audioClip": "Pop").
//
// One table for the process, like the content type registry, because content values are
// read by codecs that see only the file. A game adds its clips before loading content.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/base/NamedRegistry.h"
#include "engine/content/Codec.h"

namespace engine::audio {

class ClipLibrary : public NamedRegistry<AudioClip> {
public:
    static ClipLibrary& Instance();
};

}  // namespace engine::audio

namespace engine::content {

// A clip field reads a clip's name, or null for none.
template <>
struct Codec<std::shared_ptr<const audio::AudioClip>> {
    static bool Read(std::shared_ptr<const audio::AudioClip>& out, const Json& j, ReadContext& ctx,
                     const std::string& ptr);
    static Json Write(const std::shared_ptr<const audio::AudioClip>& v, WriteContext& ctx);
};

}  // namespace engine::content
