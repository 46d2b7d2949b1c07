// BrowserHapticDevice: the haptic device of a phone's browser, navigator.vibrate (browser
// build only). Where the browser has no vibrator (desktops, iOS Safari) it does nothing; the
// patterns are VibrationPattern.h's. A browser ignores vibrations before the player's first
// tap, which is also when the game first asks for one.
#pragma once

#include "engine/haptics/HapticDevice.h"

namespace engine::platform {

class BrowserHapticDevice final : public haptics::HapticDevice {
public:
    void PlayPreset(haptics::HapticTypes type) override;
    void PlayConstant(float amplitude, float frequency, float duration) override;
    void Stop() override;
};

}  // namespace engine::platform
