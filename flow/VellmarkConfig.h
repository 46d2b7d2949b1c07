// VellmarkConfig: the game settings, read by the game manager and the idle hint.
#pragma once

#include "core/IdleHintSettings.h"
#include "engine/content/Asset.h"

// The runtime has no orientation of its own to force: the window is portrait. The setting is
// kept so the content carries it for the platforms that rotate.
enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

class VellmarkConfig : public engine::content::Asset, public IIdleHintSettings {
public:
    bool IdleHintEnabled() const override { return idleHintEnabled; }
    float IdleHintSeconds() const override { return idleHintSeconds; }

    bool fpsDisplayEnabled = false;
    bool debugConsoleEnabled = true;
    // Offers the developers' test panel in a release build too (--dev switches it on).
    bool testPanelEnabled = false;
    ScreenOrientation screenOrientation = ScreenOrientation::Portrait;
    // A free screw pulses after this long without a press (puzzle/IdleHint).
    bool idleHintEnabled = true;
    float idleHintSeconds = 8.0f;
};
