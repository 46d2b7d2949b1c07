// Image: a solid rectangle or a generated sprite, optionally only partly filled (loading bars,
// radial timers). fillAmount is 0..1; the fill grows from the left (Horizontal), from the
// bottom (Vertical) or clockwise from the top (Radial), and from the other end when reversed.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"

namespace engine {

class Image : public Graphic {
public:
    SpriteKind sprite = SpriteKind::None;
    render::FillMethod fillMethod = render::FillMethod::None;
    bool fillReverse = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void Draw(UiPainter& painter) override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
