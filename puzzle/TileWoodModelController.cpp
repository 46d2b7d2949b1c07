/*
 * Collects the renderers once in Awake, so SetMaterial misses any added later; Release only logs
 * and leaves them as they are.
 */
#include "puzzle/TileWoodModelController.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

void TileWoodModelController::Awake() {
    renderer_.clear();
    for (engine::MeshRenderer* r :
         gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer_.emplace_back(r);
}

void TileWoodModelController::SetMaterial(
    const std::shared_ptr<engine::render::Material>& material) {
    // A renderer destroyed since Awake reads as empty and is skipped.
    for (auto& r : renderer_)
        if (r) r->SetSharedMaterial(material);
}

void TileWoodModelController::Release() {
    engine::Log::Info("TileWoodModelController.Release()");
}
