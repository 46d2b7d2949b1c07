// NoiseProfileLibrary: the process's noise profiles by name, so content can name one
// ("noiseProfile": "6D Shake"). It starts with the engine's "6D Shake"; a game adds its own
// before loading content.
#pragma once

#include <memory>

#include "engine/base/NamedRegistry.h"
#include "engine/content/Codec.h"
#include "engine/vcam/NoiseProfile.h"

namespace engine::vcam {

class NoiseProfileLibrary : public NamedRegistry<NoiseProfile> {
public:
    static NoiseProfileLibrary& Instance();

private:
    NoiseProfileLibrary();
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
