/*
 * Computes a rectangle's size and the local position of its pivot from the parent's rectangle.
 * Every query refreshes first, walking up the parents so that each is laid out before its
 * children; an object with a Canvas ends the walk and takes its size from it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

glm::vec2 RectTransform::anchoredPosition() const {
    Refresh();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // Absorbs any outside move of the Transform first; otherwise the next Refresh would take that
    // move for the new position and overwrite this one.
    Refresh();
    anchoredPosition_ = position;
    Refresh();
}

void RectTransform::Set(glm::vec2 anchorMinimum, glm::vec2 anchorMaximum, glm::vec2 pivotPoint,
                        glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMinimum;
    anchorMax = anchorMaximum;
    pivot = pivotPoint;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float inset) {
    // An inset of 10 gives a sizeDelta of -20, so a parent 200 wide leaves 180.
    Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

glm::vec2 RectTransform::size() const {
    Refresh();
    return size_;
}

const RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = gameObject()->parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Refresh() const {
    if (!gameObject()) return;  // a loose stand-in, as content checking makes: nothing to lay out
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->PlaceTransform();
        size_ = canvas->size();
        return;
    }
    const RectTransform* parent = ParentRect();
    if (parent) parent->Refresh();
    ApplyLayout(parent ? parent->size_ : glm::vec2(0.0f), parent ? parent->pivot : glm::vec2(0.0f));
}

void RectTransform::ApplyLayout(glm::vec2 parentSize, glm::vec2 parentPivot) const {
    // In parent space the origin is the parent's pivot: 200 wide with pivot 0.5 starts at -100,
    // and anchors 0.25 to 0.75 give a box from -50 to 50.
    glm::vec2 parentMin = -parentPivot * parentSize;
    glm::vec2 boxMin = parentMin + anchorMin * parentSize;
    glm::vec2 boxMax = parentMin + anchorMax * parentSize;
    size_ = boxMax - boxMin + sizeDelta;

    Transform* t = transform();
    glm::vec3 local = t->localPosition();
    // Someone moved the transform since the last layout: that move is the new position.
    if (placed_ && glm::vec2(local) != written_) anchoredPosition_ = glm::vec2(local) - reference_;
    // Updated only after the check above, which needs the reference point that belonged to
    // written_.
    reference_ = boxMin + (boxMax - boxMin) * pivot;
    glm::vec2 target = reference_ + anchoredPosition_;
    if (glm::vec2(local) != target) t->SetLocalPosition({target, local.z});
    written_ = target;
    placed_ = true;
}

UiRect RectTransform::ScreenRect() const {
    Refresh();
    glm::vec2 min = -pivot * size_;
    glm::vec2 max = min + size_;
    const glm::mat4& toWorld = transform()->LocalToWorldMatrix();
    UiRect rect{glm::vec2(1e30f), glm::vec2(-1e30f)};
    // All four corners are transformed, so a rotated rectangle yields its axis-aligned bounds.
    const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    for (glm::vec2 corner : corners) {
        glm::vec2 p(toWorld * glm::vec4(corner, 0.0f, 1.0f));
        rect.min = glm::min(rect.min, p);
        rect.max = glm::max(rect.max, p);
    }
    return rect;
}

}  // namespace engine
