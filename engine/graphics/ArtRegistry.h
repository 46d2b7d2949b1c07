// The mesh generators and shading kinds content files may name ("generator": "Cylinder",
// "shading": "Metal").
//
// One table for the process, like the content type registry, because content values are read
// by codecs that see only the file. The engine's own are added by RegisterGraphicsContentTypes;
// a game adds its own from its content-type registration, before loading content.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/graphics/MeshGenerator.h"
#include "engine/render/Shading.h"

namespace engine {

class ArtRegistry {
public:
    static ArtRegistry& Instance();

    // Adding one a second time is harmless. False when its name belongs to another one, or
    // (for a shading kind) when its declaration has an error.
    bool Add(const MeshGenerator& generator);
    bool Add(const render::Shading& shading);

    const MeshGenerator* FindGenerator(std::string_view name) const;
    const render::Shading* FindShading(std::string_view name) const;
    // "Cylinder, Quad, Sphere": the known names, for messages.
    std::string GeneratorNames() const;
    std::string ShadingNames() const;

private:
    std::map<std::string, const MeshGenerator*, std::less<>> generators_;
    std::map<std::string, const render::Shading*, std::less<>> shadings_;
};

}  // namespace engine
