// LevelSetupHandler: starts the level each time the game scene begins (its first frame).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Managers {
class GameManager;
}

class LevelSetupHandler : public engine::Behaviour {
public:
    void Start() override;

    // Filled by the injection container.
    engine::Ref<Managers::GameManager> gameManager;
};
