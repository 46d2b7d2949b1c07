// Uploads each distinct procedural mesh once and hands out its id on the renderer.
#pragma once

#include <map>

#include "engine/graphics/MeshAsset.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshLibrary {
public:
    explicit MeshLibrary(render::Renderer& renderer) : renderer_(renderer) {}
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // The mesh for `asset`, built and uploaded on first use; 0 without a generator.
    render::MeshId Get(const MeshAsset& asset);
    size_t size() const { return meshes_.size(); }

private:
    render::Renderer& renderer_;
    std::map<MeshAsset, render::MeshId> meshes_;
};

}  // namespace engine
