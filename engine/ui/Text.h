// Text: a label in the canvas's font (DejaVu Sans), laid out inside its rectangle.
//
// fontSize is in canvas units, so labels scale with the canvas and with their object's scale.
// Lines break only at '\n'; text wider than the rectangle overflows it.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { color_ = {0.196f, 0.196f, 0.196f, 1.0f}; }

    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    void Draw(UiPainter& painter) override;

private:
    std::string text_;
};

}  // namespace engine
