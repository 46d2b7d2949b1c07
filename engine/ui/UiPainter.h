// What a UI graphic draws with: the renderer, the sprite textures and the flip from UI screen
// space (y up) to the overlay's pixels (y down).
#pragma once

#include <array>

#include "engine/render/Renderer.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiPainter {
public:
    explicit UiPainter(render::Renderer& renderer) : renderer_(renderer) {}

    render::Renderer& renderer() { return renderer_; }
    render::Rect ToOverlay(const UiRect& rect) const;
    float ToOverlayY(float screenY) const { return renderer_.Height() - screenY; }
    // Uploaded on first use, then kept for the painter's lifetime.
    render::TextureId Sprite(SpriteKind kind);

private:
    render::Renderer& renderer_;
    std::array<render::TextureId, 4> sprites_{};
};

}  // namespace engine
