// TileWoodModelController: the visible wood of a tile — every renderer on its object and
// below, found at creation — and the material they all wear.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/graphics/MeshRenderer.h"

class TileWoodModelController : public engine::Behaviour {
public:
    void Awake() override;
    void SetMaterial(const std::shared_ptr<engine::render::Material>& material);
    void Release();

    const std::vector<engine::Ref<engine::MeshRenderer>>& Renderers() const { return renderer_; }

private:
    std::vector<engine::Ref<engine::MeshRenderer>> renderer_;
};
