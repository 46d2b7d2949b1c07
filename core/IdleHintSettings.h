// IIdleHintSettings: the two settings of the idle hint, read from the game's settings asset
// without the board naming it.
#pragma once

class IIdleHintSettings {
public:
    virtual ~IIdleHintSettings() = default;
    virtual bool IdleHintEnabled() const = 0;
    // Seconds of game time without a press before a free screw pulses.
    virtual float IdleHintSeconds() const = 0;
};
