/*
 * Turns board events into named requests to the feedback managers and keeps no state of its own.
 */
#include "feedback/PuzzleFeedback.h"

#include "core/Keys.h"
#include "feedback/GameEffects.h"
#include "feedback/GameSounds.h"
#include "feedback/HapticManager.h"
#include "feedback/SFXManager.h"
#include "feedback/VFXManager.h"

void PuzzleFeedback::ScrewComesOut(glm::vec3 puffAt) {
    VellmarkHapticManager::HapticManager::I().Haptic(Keys::Haptics::SCREW);
    // Requested whether or not the haptic played, as that may be dropped while its gate is closed
    // or vibration is off.
    VFXManager::I().CreateVfxOnPosition(GameEffects::SCREW_PUFF, puffAt);
}

void PuzzleFeedback::TileLeaves(glm::vec3 sparkleAt) {
    VFXManager::I().CreateVfxOnPosition(GameEffects::TILE_SPARKLE, sparkleAt);
}

void PuzzleFeedback::Blocked() {
    VellmarkHapticManager::HapticManager::I().Haptic(Keys::Haptics::BLOCKED);
    SFXManager::I().PlayClipAtPointByName(GameSounds::BLOCKED);
}
