// VellmarkUIButtonReloadLevel: restarts the level by reloading the game scene; the level
// manager is told first, so the load that follows keeps the same level.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class VellmarkUIButtonReloadLevel : public engine::Behaviour {
public:
    // The game scene's place in the build list (content/build.json).
    static constexpr int kGameSceneBuildIndex = 2;

    void Start() override;
    void OnDestroy() override;
    void TaskOnClick();

    engine::Ref<engine::Button> button;
};
