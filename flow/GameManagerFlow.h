// GameManagerFlow: the board's IGameFlow answered by the game manager. Completion goes to
// the game manager singleton; whether a level is being played is read from the active game
// manager of the scenes, found once and kept while it lives and is active (the idle hint
// asks every frame, and a walk of the whole board each time would cost more than the rest
// of a standing frame).
#pragma once

#include "core/GameFlow.h"
#include "engine/core/Ref.h"
#include "flow/GameManager.h"

namespace engine {
class Runtime;
}

class GameManagerFlow : public IGameFlow {
public:
    explicit GameManagerFlow(engine::Runtime& runtime) : runtime_(runtime) {}

    bool Playing() override;
    void LevelCompleted() override;

private:
    engine::Runtime& runtime_;
    engine::Ref<Managers::GameManager> manager_;
};
