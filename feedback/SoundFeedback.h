// SoundFeedback: the puzzle's sounds: a screw coming out, a plank sliding off, a level won.
//
// It only listens to the game event hub and asks the SFX manager for the named sounds, so
// the puzzle itself knows nothing of sound.
#pragma once

#include "engine/core/Behaviour.h"

class TileController;
class ScrewController;

class SoundFeedback : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClickedScrew(ScrewController* screw);
    void OnTileRemoved(TileController* tile);
    void OnGameSuccess();
};
