// GameManagerFlow: the board's IGameFlow answered by the game manager. Completion goes to
// the game manager singleton; whether a level is being played is read from the instance the
// singleton holds, without making one where there is none (the idle hint asks every frame,
// also on boards with no game manager). Every game manager takes over as that instance when
// it wakes, so it is the newest one.
#pragma once

#include "core/GameFlow.h"

class GameManagerFlow : public IGameFlow {
public:
    bool Playing() override;
    void LevelCompleted() override;
};
