/*
 * Places a label in its rectangle and hands it to the renderer. The anchor splits into a column,
 * which picks the x and the text alignment, and a row, which shifts the top edge.
 */
#include "engine/ui/Text.h"

#include "engine/core/Transform.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void Text::Draw(UiPainter& painter) {
    glm::vec4 c = DrawColor();
    if (text_.empty() || c.a <= 0.0f) return;
    float pixelSize = fontSize * transform()->lossyScale().y;
    if (pixelSize <= 0.0f) return;
    render::Renderer& renderer = painter.renderer();
    const render::FontId face = font ? painter.Font(font->file) : 0;
    UiRect rect = ScreenRect();
    // The enum runs row by row, three to a row: MiddleRight is 5, giving column 2 and row 1.
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;

    render::TextAlign align = render::TextAlign::Left;
    float x = rect.min.x;
    if (column == 1) {
        align = render::TextAlign::Center;
        x = rect.center().x;
    } else if (column == 2) {
        align = render::TextAlign::Right;
        x = rect.max.x;
    }

    float top = painter.ToOverlayY(rect.max.y);
    float height = rect.height();
    if (row > 0) {
        float textHeight = renderer.MeasureTextIn(face, text_, pixelSize).y;
        // In a height of 100, text 40 tall moves down 30 when centred and 60 at the bottom.
        top += row == 1 ? (height - textHeight) * 0.5f : height - textHeight;
    }
    renderer.DrawTextIn(face, text_, {x, top}, pixelSize, c, align);
}

}  // namespace engine
