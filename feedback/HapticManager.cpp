/*
 * Finds a vibration by name in the settings and sends it to the haptic device, either as a preset
 * or as a continuous vibration. Haptic closes the preset gate and Update reopens it by timer;
 * continuous playback has a separate flag.
 */
#include "feedback/HapticManager.h"

#include "core/Keys.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "services/save/SaveManager.h"

namespace VellmarkHapticManager {

void HapticManager::Start() {
    hapticDisableCheckTimer = 0.0f;
}

void HapticManager::Update() {
    // The timer runs only while the gate is closed and the master switch is on, so switching off
    // pauses the cool-down.
    if (!isHapticOn || isHapticsEnabled) return;
    hapticDisableCheckTimer += gameObject()->runtime().time().deltaTime;
    float period = hapticSettings ? hapticSettings->hapticPermissionPeriod : 0.2f;
    // With a period of 0.2 and frames of 0.125 s, the sum reaches 0.125, then 0.25, and the gate
    // opens on the second frame. The surplus is dropped.
    if (hapticDisableCheckTimer >= period) {
        hapticDisableCheckTimer = 0.0f;
        isHapticsEnabled = true;
    }
}

void HapticManager::Haptic(const std::string& hapticName) {
    if (!hapticSettings) return;
    for (const HapticData& data : hapticSettings->hapticData) {
        if (data.hapticName != hapticName) continue;
        // Asked only after a name matches, so an unknown name costs no save lookup.
        if (!IsVibrationOn()) return;
        if (data.isContinuousHaptic) {
            ContinuousHaptic(data.continuousHapticAmplitude, data.continuousHapticFrequency,
                             data.continuousHapticDuration);
            return;
        }
        if (isHapticsEnabled && isHapticOn) {
            engine::haptics::Device().PlayPreset(data.hapticType);
            isHapticsEnabled = false;
        }
        return;
    }
}

bool HapticManager::IsVibrationOn() {
    return Vellmark::SaveManager::SaveManager::LoadValue(Keys::VIBRATION_ENABLED, true);
}

void HapticManager::ContinuousHaptic(float amplitude, float frequency, float duration) {
    // The flag is cleared only by StopContinuousHaptic, not when `duration` runs out; until then
    // further continuous requests are ignored.
    if (isContinuousHapticPlaying) return;
    isContinuousHapticPlaying = true;
    engine::Log::Warning("CONT. HAPTIC STARTED");
    engine::haptics::Device().PlayConstant(amplitude, frequency, duration);
}

void HapticManager::StopContinuousHaptic() {
    if (!isContinuousHapticPlaying) return;
    isContinuousHapticPlaying = false;
    engine::Log::Warning("CONT. HAPTIC STOPPED");
    engine::haptics::Device().Stop();
}

}  // namespace VellmarkHapticManager
