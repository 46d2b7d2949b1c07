// What a tap that takes nothing out gives the player: the light "Blocked" haptic and the soft
// "Blocked" sound. One place, so a blocked screw and a stuck plank answer alike.
#pragma once

#include "core/Keys.h"
#include "feedback/GameSounds.h"
#include "feedback/HapticManager.h"
#include "feedback/SFXManager.h"

inline void PlayBlockedFeedback() {
    VellmarkHapticManager::HapticManager::I().Haptic(Keys::Haptics::BLOCKED);
    SFXManager::I().PlayClipAtPointByName(GameSounds::BLOCKED);
}
