// PuzzleFeedback: the board's feedback played through the game's haptic, sound and effect
// managers, each reached as the singleton it is when the moment comes.
#pragma once

#include "core/PuzzleFeedback.h"

class PuzzleFeedback : public IPuzzleFeedback {
public:
    void ScrewComesOut(glm::vec3 puffAt) override;
    void TileLeaves(glm::vec3 sparkleAt) override;
    void Blocked() override;
};
