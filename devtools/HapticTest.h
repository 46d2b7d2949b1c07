// HapticTest: tries three haptic entries from the keyboard's top row: 1 plays "Haptic1", 2
// "Haptic2" and 3 "ContinuousHaptic3", each logged with this object's name. Several keys in
// one frame play in that order.
#pragma once

#include "engine/core/Behaviour.h"

class HapticTest : public engine::Behaviour {
public:
    void Update() override;
};
