// CanvasScaler: how big one canvas unit is on the real screen.
//
// With ScaleWithScreenSize a layout authored for the reference resolution (1080x1920, portrait)
// keeps its proportions on any screen. How the two screen-to-reference ratios combine follows
// the usual engine modes:
// - MatchWidthOrHeight blends them in log space, from the width's (match 0) to the height's
//   (match 1). Matching the width makes a top bar grow with a landscape window's width.
// - Expand takes the smaller ratio: the whole reference rectangle fits on screen, so nothing
//   laid out inside it grows past the screen or past its reference share of either side.
// - Shrink takes the larger: the reference rectangle covers the screen and is cropped.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 = width, 1 = height
    float scaleFactor = 1.0f;         // for ConstantPixelSize

    // Screen pixels per canvas unit on a screen of `screen` pixels.
    float ScaleFactorFor(glm::vec2 screen) const;
};

}  // namespace engine
