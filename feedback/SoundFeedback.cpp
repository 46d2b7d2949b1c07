/*
 * Turns three game events into sounds while the component is enabled. Each handler passes one
 * fixed name to the SFX manager and ignores the screw or tile it receives.
 */
#include "feedback/SoundFeedback.h"

#include "core/GameEventHub.h"
#include "feedback/GameSounds.h"
#include "feedback/SFXManager.h"

void SoundFeedback::OnEnable() {
    GameEventHub::ClickedScrewEvent.AddListener(this, &SoundFeedback::OnClickedScrew);
    GameEventHub::TileRemovedEvent.AddListener(this, &SoundFeedback::OnTileRemoved);
    GameEventHub::GameSuccessEvent.AddListener(this, &SoundFeedback::OnGameSuccess);
}

// Mirrors OnEnable pair by pair, so that enabling the component again does not stack a second
// listener and play a sound twice.
void SoundFeedback::OnDisable() {
    GameEventHub::ClickedScrewEvent.RemoveListener(this, &SoundFeedback::OnClickedScrew);
    GameEventHub::TileRemovedEvent.RemoveListener(this, &SoundFeedback::OnTileRemoved);
    GameEventHub::GameSuccessEvent.RemoveListener(this, &SoundFeedback::OnGameSuccess);
}

void SoundFeedback::OnClickedScrew(ScrewController*) {
    SFXManager::I().PlayClipAtPointByName(GameSounds::SCREW_OUT);
}

void SoundFeedback::OnTileRemoved(TileController*) {
    SFXManager::I().PlayClipAtPointByName(GameSounds::TILE_SLIDE);
}

void SoundFeedback::OnGameSuccess() {
    SFXManager::I().PlayClipAtPointByName(GameSounds::LEVEL_WON);
}
