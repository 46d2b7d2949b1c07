// Slider: a value between minValue and maxValue, set by pressing or dragging along its
// rectangle from left (min) to right (max).
//
// Setting the value (from the pointer or from code) clamps it, rounds it when wholeNumbers is
// set, moves the fill and handle, and calls onValueChanged when the value actually changed.
// The fill rectangle's right anchor and the handle's anchors follow the normalised value.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    UiEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Each re-validates the value (and notifies if that changes it).
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool whole);

protected:
    void OnPointerDown(glm::vec2 position) override { SetFromPointer(position); }
    void OnDrag(glm::vec2 position) override { SetFromPointer(position); }

private:
    float Validate(float value) const;
    void Apply(float value, bool notify);
    void SetFromPointer(glm::vec2 position);
    void UpdateVisuals();

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
