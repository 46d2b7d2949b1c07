// Text: a label, laid out inside its rectangle, in its font (by default DejaVu Sans).
//
// fontSize is in canvas units, so labels scale with the canvas and with their object's scale.
// Lines break only at '\n'; text wider than the rectangle overflows it.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextFont.h"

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
    std::shared_ptr<const TextFont> font;  // none: the default font

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    void Draw(UiPainter& painter) override;

private:
    std::string text_;
};

}  // namespace engine
