// VibrationPattern: the haptic presets and constant vibrations as on/off patterns in
// milliseconds, the form a phone browser's vibrator takes (navigator.vibrate).
//
// A pattern alternates vibrate and pause, starting with vibrate; an empty pattern is no
// vibration. Impacts are single pulses whose length grows with their weight; success,
// warning and failure are two or three pulses, as phones' own notification haptics are.
#pragma once

#include <vector>

#include "engine/haptics/HapticDevice.h"

namespace engine::haptics {

// The longest vibration a constant request may ask for; longer ones are cut to this.
inline constexpr int kLongestVibrationMs = 5000;

std::vector<int> PresetPattern(HapticTypes type);
// One pulse of `duration` seconds; nothing for no amplitude or no duration.
std::vector<int> ConstantPattern(float amplitude, float duration);

}  // namespace engine::haptics
