// RayDirectionActivator: shows the one arrow marker that matches its tile's slide direction.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class TileController;

class RayDirectionActivator : public engine::Behaviour {
public:
    void Awake() override;

    engine::Ref<engine::GameObject> rayDirectionUp_;
    engine::Ref<engine::GameObject> rayDirectionDown_;
    engine::Ref<engine::GameObject> rayDirectionLeft_;
    engine::Ref<engine::GameObject> rayDirectionRight_;

private:
    engine::Ref<TileController> tileController_;
};
