#include "engine/platform/BrowserHapticDevice.h"

#include <emscripten.h>

#include <vector>

#include "engine/haptics/VibrationPattern.h"

// (clang-format would split JavaScript's !==.)
// clang-format off
EM_JS(void, BrowserVibrate, (const int* steps, int count), {
    if (typeof navigator.vibrate !== 'function') return;
    var pattern = [];
    for (var i = 0; i < count; i++)
        pattern.push(HEAP32[(steps >> 2) + i]);
    try {
        navigator.vibrate(pattern);
    } catch (e) {
        // a browser that refuses (no gesture yet, a bad pattern) just does not vibrate
    }
});
// clang-format on

namespace engine::platform {
namespace {

void Vibrate(const std::vector<int>& pattern) {
    if (!pattern.empty()) BrowserVibrate(pattern.data(), static_cast<int>(pattern.size()));
}

}  // namespace

void BrowserHapticDevice::PlayPreset(haptics::HapticTypes type) {
    Vibrate(haptics::PresetPattern(type));
}

void BrowserHapticDevice::PlayConstant(float amplitude, float, float duration) {
    Vibrate(haptics::ConstantPattern(amplitude, duration));
}

void BrowserHapticDevice::Stop() {
    const int none = 0;
    BrowserVibrate(&none, 1);
}

}  // namespace engine::platform
