// Graphic: the base of everything a canvas draws (Image, Text). Needs a RectTransform.
//
// The drawn colour is color() times the tint a control puts on it (Button's pressed look),
// with the alpha of the enclosing CanvasGroups applied. raycastTarget graphics are what the
// pointer hits; the control it reaches is the first Selectable on the graphic's object or an
// ancestor.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;
class UiPainter;

class Graphic : public Behaviour {
public:
    bool raycastTarget = true;

    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    const glm::vec4& tint() const { return tint_; }
    void SetTint(const glm::vec4& tint) { tint_ = tint; }

    RectTransform* rectTransform() const;
    UiRect ScreenRect() const;
    // The colour as drawn this frame.
    glm::vec4 DrawColor() const;

    virtual void Draw(UiPainter& painter) = 0;

protected:
    glm::vec4 color_{1.0f};

private:
    glm::vec4 tint_{1.0f};
};

}  // namespace engine
