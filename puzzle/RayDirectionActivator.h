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

    engine::Ref<engine::GameObject> _rayDirectionUp;
    engine::Ref<engine::GameObject> _rayDirectionDown;
    engine::Ref<engine::GameObject> _rayDirectionLeft;
    engine::Ref<engine::GameObject> _rayDirectionRight;

private:
    engine::Ref<TileController> _tileController;
};
