// The screw's level of detail. A pinned screw's shaft is inside its plank, yet it was most of
// the triangles a board draws (twice: the shadow pass and the scene), so a pinned screw is drawn
// head only; the mesh the content authored comes back when the screw starts to leave and its
// shaft can be seen.
#pragma once

#include "engine/core/Ref.h"
#include "engine/graphics/MeshAsset.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace art {

class ScrewMeshDetail {
public:
    // The first "Screw" mesh under `model` (itself included) drops its shaft; anything else is
    // left as it is.
    void HideShaft(engine::GameObject& model);
    // The authored mesh again; nothing when no shaft was hidden or its renderer is gone.
    void ShowShaft();
    bool ShaftHidden() const { return static_cast<bool>(renderer_); }

private:
    engine::Ref<engine::MeshRenderer> renderer_;
    engine::MeshAsset authored_;
};

}  // namespace art
