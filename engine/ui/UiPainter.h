// What a UI graphic draws with: the renderer, the sprite textures and the flip from UI screen
// space (y up) to the overlay's pixels (y down).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/ui/SpriteTable.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiPainter {
public:
    // Sprites come from `sprites` (the process's table unless a test brings its own).
    explicit UiPainter(render::Renderer& renderer,
                       const SpriteTable& sprites = SpriteTable::Instance())
        : renderer_(renderer), sprites_(sprites) {}

    render::Renderer& renderer() { return renderer_; }
    render::Rect ToOverlay(const UiRect& rect) const;
    float ToOverlayY(float screenY) const { return renderer_.Height() - screenY; }
    // The texture of a named sprite, uploaded on first use and kept for the painter's
    // lifetime. 0 (plain white) for no name, and for a name the table does not know, which is
    // warned about once.
    render::TextureId Sprite(std::string_view name);
    // The renderer's id of the font in that file, loaded on first use.
    render::FontId Font(const std::string& file);

private:
    render::Renderer& renderer_;
    const SpriteTable& sprites_;
    std::map<std::string, render::TextureId, std::less<>> textures_;
    std::map<std::string, render::FontId, std::less<>> fonts_;
};

}  // namespace engine
