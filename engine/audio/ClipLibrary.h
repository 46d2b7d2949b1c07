// ClipLibrary: the process's clips by name, so content can name a clip ("audioClip": "Pop").
//
// One table for the process, like the content type registry, because content values are
// read by codecs that see only the file. A game adds its clips before loading content.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/content/Codec.h"

namespace engine::audio {

class ClipLibrary {
public:
    static ClipLibrary& Instance();

    // False (and the first one kept) when the name is taken.
    bool Add(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::string Names() const;  // "A, B, C", for messages

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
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
