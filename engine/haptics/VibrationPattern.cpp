/*
 * Turns haptic requests into lists of whole numbers: presets come from a fixed table, and a
 * constant vibration becomes a single length in milliseconds. An empty list means there is nothing
 * to play.
 */
#include "engine/haptics/VibrationPattern.h"

#include <cmath>

namespace engine::haptics {

std::vector<int> PresetPattern(HapticTypes type) {
    switch (type) {
        case HapticTypes::None:
            return {};
        case HapticTypes::Selection:
            return {8};
        case HapticTypes::Success:
            return {15, 60, 25};
        case HapticTypes::Warning:
            return {25, 80, 25};
        case HapticTypes::Failure:
            return {30, 60, 30, 60, 40};
        case HapticTypes::LightImpact:
            return {10};
        case HapticTypes::MediumImpact:
            return {20};
        case HapticTypes::HeavyImpact:
            return {35};
        case HapticTypes::RigidImpact:
            return {12};
        case HapticTypes::SoftImpact:
            return {25};
    }
    // Reached when an integer outside the enum, such as 9, was cast to HapticTypes.
    return {};  // a value no content should hold
}

std::vector<int> ConstantPattern(float amplitude, float duration) {
    // NaN fails both tests and stays silent.
    if (!(amplitude > 0.0f) || !(duration > 0.0f)) return {};
    // Rounds up so that a tiny duration does not become 0: 0.0004 seconds gives 1.
    double ms = std::ceil(static_cast<double>(duration) * 1000.0);
    // Compares before casting, because converting a double too large for int is undefined; an
    // infinite duration therefore gets the cap. Amplitude only decides whether there is a
    // vibration, not its length.
    return {ms >= kLongestVibrationMs ? kLongestVibrationMs : static_cast<int>(ms)};
}

}  // namespace engine::haptics
