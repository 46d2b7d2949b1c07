// RotatingMenuAsset: turns its object about its own z axis, for spinners and menu ornaments.
//
// It turns clockwise (seen from the front) at a steady 20 degrees per second, one circle in
// 18 s. The turn follows the unscaled frame time, so a spinner keeps turning while the game
// is paused (time scale 0), which is when loading and pause screens show it.
#pragma once

#include "engine/core/Behaviour.h"

class RotatingMenuAsset : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 20.0f;

    void Update() override;
};
