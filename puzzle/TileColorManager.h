// TileColorManager: on its first frame, gives every active tile of its board (the board model
// on its object or above it) a wood material drawn at random from its list, each tile on its
// own, in the board's order.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::render {
struct Material;
}
class TileController;

class TileColorManager : public engine::Behaviour {
public:
    void Start() override;

    std::vector<std::shared_ptr<engine::render::Material>> materials;

private:
    std::vector<engine::Ref<TileController>> tileControllers_;
};
