/*
 * Combines the width and height ratios of screen to reference into one scale.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sizes out of the division and log2 below.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    glm::vec2 ratio = screen / referenceResolution;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logWidth = std::log2(ratio.x);
    float logHeight = std::log2(ratio.y);
    // At match 0.5, ratios 2 and 0.5 have logs 1 and -1, which blend to 0 and give 1; a plain
    // average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
