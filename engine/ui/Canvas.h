// Canvas: the root of a screen-space UI. Put it on a root object with a RectTransform (and
// usually a CanvasScaler); UI objects are its descendants, each with its own RectTransform.
//
// The canvas places its own transform so that world positions of UI objects are screen pixels
// (origin bottom left): it sits at the screen's centre, scaled by the scale factor, and its
// rectangle is the screen measured in canvas units. Canvases draw by sortingOrder, lowest first.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;

    float scaleFactor() const;
    glm::vec2 ScreenSize() const;  // pixels
    glm::vec2 size() const;        // canvas units
    // Puts the canvas transform where the screen is; called by the layout.
    void PlaceTransform();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
