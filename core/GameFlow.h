// IGameFlow: the two things the board asks of the game around it, whether a level is being
// played and that the level is won, without naming the game manager that answers (flow/
// stands above puzzle/). The game scene binds one in its injection container.
#pragma once

class IGameFlow {
public:
    virtual ~IGameFlow() = default;
    // A level is on and the player may play it.
    virtual bool Playing() = 0;
    // The board is cleared: the level is won (a second call changes nothing).
    virtual void LevelCompleted() = 0;
};
