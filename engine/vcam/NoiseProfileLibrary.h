// NoiseProfileLibrary: the process's noise profiles by name, so content can name one
// ("noiseProfile": "6D Shake"). It starts with the engine's "6D Shake"; a game adds its own
// before loading content.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Codec.h"
#include "engine/vcam/NoiseProfile.h"

namespace engine::vcam {

class NoiseProfileLibrary {
public:
    static NoiseProfileLibrary& Instance();

    // False (and the first one kept) when the name is taken.
    bool Add(std::shared_ptr<const NoiseProfile> profile);
    std::shared_ptr<const NoiseProfile> Find(std::string_view name) const;
    std::string Names() const;  // "A, B", for messages

private:
    NoiseProfileLibrary();
    std::map<std::string, std::shared_ptr<const NoiseProfile>, std::less<>> profiles_;
};

}  // namespace engine::vcam

namespace engine::content {

// A profile field reads a profile's name, or null for none.
template <>
struct Codec<std::shared_ptr<const vcam::NoiseProfile>> {
    static bool Read(std::shared_ptr<const vcam::NoiseProfile>& out, const Json& j,
                     ReadContext& ctx, const std::string& ptr);
    static Json Write(const std::shared_ptr<const vcam::NoiseProfile>& v, WriteContext& ctx);
};

}  // namespace engine::content
