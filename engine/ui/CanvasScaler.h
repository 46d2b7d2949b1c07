// CanvasScaler: how big one canvas unit is on the real screen.
//
// With ScaleWithScreenSize a layout authored for the reference resolution (1080x1920, portrait)
// keeps its proportions on any phone: the scale blends, in log space, between fitting the width
// (match 0) and fitting the height (match 1).
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;  // 0 = width, 1 = height
    float scaleFactor = 1.0f;         // for ConstantPixelSize

    // Screen pixels per canvas unit on a screen of `screen` pixels.
    float ScaleFactorFor(glm::vec2 screen) const;
};

}  // namespace engine
