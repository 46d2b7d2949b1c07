/*
 * Keeps a value within its range and mirrors it in the fill and handle anchors. Pointer positions
 * become a fraction of the rectangle's width, then a value, and every setter ends in Apply.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Slider::Validate(float value) const {
    // std::clamp needs ordered bounds, and min may be set above max.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    value = std::clamp(value, lo, hi);
    return whole_ ? std::round(value) : value;
}

void Slider::Apply(float value, bool notify) {
    float next = Validate(value);
    bool changed = next != value_;
    // Stored and shown before the event, so listeners read the new value.
    value_ = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) {
    Apply(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetMinValue(float min) {
    min_ = min;
    SetValue(value_);
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    SetValue(value_);
}

void Slider::SetFromPointer(glm::vec2 position) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    UiRect area = rect->ScreenRect();
    if (area.width() <= 0.0f) return;
    // With the rectangle spanning x 100 to 300, a pointer at 150 gives 0.25, or 2.5 on a 0 to 10
    // range.
    SetNormalizedValue((position.x - area.min.x) / area.width());
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) fill->anchorMax.x = t;
    if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

}  // namespace engine
