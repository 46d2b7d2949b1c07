/*
 * Draws an image as a plain rectangle or a sprite, skipping it when nothing would show.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/UiPainter.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Draw(UiPainter& painter) {
    glm::vec4 c = DrawColor();
    if (c.a <= 0.0f) return;
    render::Rect rect = painter.ToOverlay(ScreenRect());
    if (rect.width <= 0 || rect.height <= 0) return;
    // A fill method sends even a spriteless image to DrawImage, as the DrawRect call carries no
    // fill.
    if (sprite.empty() && fillMethod == render::FillMethod::None) {
        painter.renderer().DrawRect(rect, c);
        return;
    }
    render::Fill fill{fillMethod, fillAmount_, fillReverse};
    painter.renderer().DrawImage(rect, painter.Sprite(sprite), c, fill);
}

}  // namespace engine
