// Named vibration entries and the cool-down between preset patterns (a configuration asset).
#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/haptics/HapticDevice.h"

namespace VellmarkHapticManager {

struct HapticData {
    enum class LockedEnum : int { Locked = 0, Unlocked = 1 };  // editor lock; no effect in play

    std::string hapticName;
    engine::haptics::HapticTypes hapticType = engine::haptics::HapticTypes::Selection;
    bool isContinuousHaptic = false;
    float continuousHapticAmplitude = 0.5f;
    float continuousHapticFrequency = 0.25f;
    float continuousHapticDuration = 1.0f;
    LockedEnum lockedEnum = LockedEnum::Locked;
};

class HapticSettings : public engine::content::Asset {
public:
    float hapticPermissionPeriod = 0.2f;
    std::vector<HapticData> hapticData;
};

}  // namespace VellmarkHapticManager
