// Image: a solid rectangle or a sprite of the sprite table (engine/ui/SpriteTable.h),
// stretched over the rectangle and tinted by the colour; optionally only partly filled
// (loading bars, radial timers). fillAmount is 0..1; the fill grows from the left
// (Horizontal), from the bottom (Vertical) or clockwise from the top (Radial), and from the
// other end when reversed. A name the table does not know draws the solid rectangle.
#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    std::string sprite;  // a name in SpriteTable; empty for a solid rectangle
    render::FillMethod fillMethod = render::FillMethod::None;
    bool fillReverse = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void Draw(UiPainter& painter) override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
