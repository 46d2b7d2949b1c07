// RectTransform: the layout rectangle of a UI object, relative to its parent's rectangle.
//
// The anchors (fractions of the parent rectangle, min and max) give a box in the parent; the
// rectangle is that box grown by sizeDelta, and its pivot sits at the box's pivot point plus
// anchoredPosition. Units are canvas units (reference pixels under a CanvasScaler).
//
// The object's Transform carries the result: its local position is the pivot point in the
// parent's space (parent pivot at the origin), so tweening a UI object's position or scale moves
// or scales it on screen, and world positions of UI objects are screen pixels. Moving the
// Transform from outside changes anchoredPosition to match; a change of the parent's size
// (a new screen size) keeps anchoredPosition and moves the Transform.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // Anchors, pivot, position and size in one call, the usual way to build a layout in code.
    void Set(glm::vec2 anchorMinimum, glm::vec2 anchorMaximum, glm::vec2 pivotPoint,
             glm::vec2 position, glm::vec2 size);
    // Fills the parent, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0.0f);

    // The rectangle's size in canvas units (the canvas's own: the screen in canvas units).
    glm::vec2 size() const;
    // The rectangle on screen, with the scales of this object and its parents applied.
    UiRect ScreenRect() const;

    // Lays out this object and its parents now; the UI system does it every frame.
    void Refresh() const;

private:
    void ApplyLayout(glm::vec2 parentSize, glm::vec2 parentPivot) const;
    const RectTransform* ParentRect() const;

    // Layout results, refreshed on demand (hence mutable).
    mutable glm::vec2 anchoredPosition_{0.0f};
    mutable glm::vec2 size_{100.0f};
    mutable glm::vec2 reference_{0.0f};  // pivot point of the anchor box, parent space
    mutable glm::vec2 written_{0.0f};    // the local position layout last wrote
    mutable bool placed_ = false;
};

}  // namespace engine
