/*
 * Caches renderer mesh ids by asset value and frees them all on destruction, so the renderer must
 * outlive the library.
 */
#include "engine/graphics/MeshLibrary.h"

namespace engine {

MeshLibrary::~MeshLibrary() {
    for (const auto& [asset, id] : meshes_)
        renderer_.DestroyMesh(id);
}

render::MeshId MeshLibrary::Get(const MeshAsset& asset) {
    if (!asset.generator) return 0;
    auto it = meshes_.find(asset);
    if (it != meshes_.end()) return it->second;
    render::MeshId id = renderer_.CreateMesh(asset.Build());
    // The key is a copy, so later edits to the caller's asset leave this entry alone.
    meshes_.emplace(asset, id);
    return id;
}

}  // namespace engine
