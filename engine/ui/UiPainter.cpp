#include "engine/ui/UiPainter.h"

namespace engine {

render::Rect UiPainter::ToOverlay(const UiRect& rect) const {
    return {rect.min.x, ToOverlayY(rect.max.y), rect.width(), rect.height()};
}

render::TextureId UiPainter::Sprite(SpriteKind kind) {
    if (kind == SpriteKind::None) return 0;
    auto& id = sprites_[static_cast<size_t>(kind)];
    if (id == 0) id = renderer_.CreateTexture(MakeSpriteImage(kind));
    return id;
}

}  // namespace engine
