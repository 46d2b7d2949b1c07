// FPSDisplay: a frame-time and frame-rate readout across the top of the screen, for developers.
//
// Each frame, while enabled, it smooths the real (unscaled) frame time with a weight of 0.1 for
// the newest frame, so a paused or sped-up game still shows what the device does, and adds the
// text "16.7 ms (60 fps)" to the debug overlay. The text sits in a strip across the top, 2% of
// the screen high, at displayPosition inside it, in a font of that height (whole pixels).
// Disabled, it neither measures nor draws, and resumes from the value it had. Headless runs
// (no render system) measure and draw nothing visible.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

namespace engine {

class FPSDisplay : public Behaviour {
public:
    static constexpr float kSmoothing = 0.1f;
    static constexpr int kStripPercent = 2;

    glm::vec4 displayColor{0.0f};
    TextAnchor displayPosition = TextAnchor::UpperLeft;
    float deltaTime = 0.0f;  // smoothed frame time, seconds

    // The strip and the font size for a screen of that size.
    struct Layout {
        render::Rect strip;
        int fontSize = 0;
    };
    static Layout LayoutFor(int screenWidth, int screenHeight);
    // "{ms:0.0} ms ({fps:0.} fps)" for a smoothed frame time.
    static std::string Format(float smoothedDeltaTime);
    std::string text() const { return Format(deltaTime); }

    void Update() override;

private:
    void Draw() const;
};

}  // namespace engine
