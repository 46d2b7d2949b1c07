/*
 * Blends each frame's real time into deltaTime, then formats it and adds it to the debug overlay.
 * Draw works out the layout anew from the renderer's current size, so a resized screen needs no
 * extra handling.
 */
#include "engine/console/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/RenderSystem.h"

namespace engine {

FPSDisplay::Layout FPSDisplay::LayoutFor(int screenWidth, int screenHeight) {
    Layout layout;
    layout.strip = {0.0f, 0.0f, static_cast<float>(screenWidth),
                    static_cast<float>(screenHeight) * kStripPercent / 100.0f};
    // Whole-number division rounds down: a height of 1080 gives 21, though the strip is 21.6 high.
    // Below 50 pixels it gives 0, and Draw then shows nothing.
    layout.fontSize = screenHeight * kStripPercent / 100;
    return layout;
}

std::string FPSDisplay::Format(float smoothedDeltaTime) {
    // Before the first frame the rate is infinite; show 0 rather than "inf".
    double fps = smoothedDeltaTime > 0.0f ? 1.0 / smoothedDeltaTime : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", smoothedDeltaTime * 1000.0, fps);
    return text;
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest time: from 0.010 with a frame of 0.020 it becomes
    // 0.011.
    deltaTime += (gameObject()->runtime().time().unscaledDeltaTime - deltaTime) * kSmoothing;
    Draw();
}

void FPSDisplay::Draw() const {
    RenderSystem* render = gameObject()->runtime().GetSystem<RenderSystem>();
    if (!render) return;
    const render::Renderer& renderer = render->renderer();
    Layout layout = LayoutFor(renderer.Width(), renderer.Height());
    const float size = static_cast<float>(layout.fontSize);
    if (size <= 0.0f) return;
    const std::string shown = text();
    // The arithmetic takes the anchors as numbered left to right, row after row: 5 gives column 2
    // and row 1, so right-aligned at middle height.
    const int column = static_cast<int>(displayPosition) % 3;
    const int row = static_cast<int>(displayPosition) / 3;
    const render::Rect& strip = layout.strip;
    const render::TextAlign align = column == 0   ? render::TextAlign::Left
                                    : column == 1 ? render::TextAlign::Center
                                                  : render::TextAlign::Right;
    const float x = strip.x + strip.width * 0.5f * static_cast<float>(column);
    const float spare = strip.height - renderer.MeasureText(shown, size).y;
    const float y = strip.y + spare * 0.5f * static_cast<float>(row);
    render->overlay().AddText(shown, {x, y}, size, displayColor, align);
}

}  // namespace engine
