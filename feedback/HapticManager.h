// HapticManager: plays vibrations by name, from the haptic settings.
//
// Nothing plays while the player's "VibrationsEnabled" choice is off; it is read from the
// save store at every request (absent means on), as the sound manager reads its own.
// A preset plays only while the cool-down gate is open and the master switch is on;
// playing closes the gate, which opens again once hapticPermissionPeriod of game time
// has passed (frozen at time scale 0). Continuous entries ignore the gate and the master
// switch, and play once until StopContinuousHaptic; stopping works whatever the choice.
#pragma once

#include <memory>
#include <string>

#include "core/Singleton.h"
#include "feedback/HapticSettings.h"

namespace VellmarkHapticManager {

class HapticManager : public Vellmark::Core::Singleton<HapticManager> {
public:
    void Start() override;
    void Update() override;

    void Haptic(const std::string& hapticName);
    void StopContinuousHaptic();

    std::shared_ptr<HapticSettings> hapticSettings;
    bool isHapticOn = true;

    bool IsHapticsEnabled() const { return isHapticsEnabled; }
    bool IsContinuousHapticPlaying() const { return isContinuousHapticPlaying; }

private:
    static bool IsVibrationOn();
    void ContinuousHaptic(float amplitude, float frequency, float duration);

    bool isHapticsEnabled = true;
    float hapticDisableCheckTimer = 0.0f;
    bool isContinuousHapticPlaying = false;
};

}  // namespace VellmarkHapticManager
