/*
 * Swaps a screw's mesh for a copy without thread and later puts the saved one back; the renderer
 * reference doubles as the "hidden" flag.
 */
#include "art/ScrewMeshDetail.h"

#include "art/ScrewMesh.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"

namespace art {

void ScrewMeshDetail::HideShaft(engine::GameObject& model) {
    engine::MeshRenderer* renderer = model.GetComponentInChildren<engine::MeshRenderer>(true);
    if (!renderer || !renderer->mesh().Is(ScrewGenerator())) return;
    // Also stops a repeated call from saving the head-only mesh over authored_.
    if (renderer->mesh().Get("threadLength") <= 0.0f) return;  // a head only already
    authored_ = renderer->mesh();
    engine::MeshAsset head = authored_;
    head.Set("threadLength", 0.0f);
    renderer->SetMesh(head);
    renderer_ = renderer;
}

void ScrewMeshDetail::ShowShaft() {
    if (engine::MeshRenderer* renderer = renderer_.Get()) renderer->SetMesh(authored_);
    renderer_ = nullptr;
}

}  // namespace art
