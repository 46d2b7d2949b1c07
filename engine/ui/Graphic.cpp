/*
 * Finds a graphic's rectangle through the RectTransform on its own object, a default UiRect
 * standing in when there is none, and mixes the colour it draws with.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

UiRect Graphic::ScreenRect() const {
    const RectTransform* rect = rectTransform();
    return rect ? rect->ScreenRect() : UiRect{};
}

glm::vec4 Graphic::DrawColor() const {
    glm::vec4 c = color_ * tint_;
    c.a *= CanvasGroup::AlphaOf(*gameObject());
    return c;
}

}  // namespace engine
