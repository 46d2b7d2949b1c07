/*
 * Collects a tile's mesh renderers once and gives them all the same shared material on request.
 */
#include "puzzle/TileWoodModelController.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

void TileWoodModelController::Awake() {
    // Cleared first so that a repeated call lists no renderer twice.
    _renderer.clear();
    for (engine::MeshRenderer* r :
         gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        _renderer.emplace_back(r);
}

void TileWoodModelController::SetMaterial(
    const std::shared_ptr<engine::render::Material>& material) {
    // Renderers destroyed since Awake are passed over.
    for (auto& r : _renderer)
        if (r) r->SetSharedMaterial(material);
}

void TileWoodModelController::Release() {
    engine::Log::Info("TileWoodModelController.Release()");
}
