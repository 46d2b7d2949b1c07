#include "engine/ui/UiPainter.h"

#include "engine/base/Log.h"

namespace engine {

render::Rect UiPainter::ToOverlay(const UiRect& rect) const {
    return {rect.min.x, ToOverlayY(rect.max.y), rect.width(), rect.height()};
}

render::TextureId UiPainter::Sprite(std::string_view name) {
    if (name.empty()) return 0;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    const engine::Sprite* sprite = sprites_.Find(name);
    // An unknown name is remembered as 0 too, so it is neither looked up nor warned again.
    render::TextureId id = sprite ? renderer_.CreateTexture(sprite->Draw()) : 0;
    if (!sprite) {
        Log::Warning("UI sprite '" + std::string(name) +
                     "' is not registered (known: " + sprites_.Names() + ")");
    }
    textures_.emplace(std::string(name), id);
    return id;
}

render::FontId UiPainter::Font(const std::string& file) {
    if (auto it = fonts_.find(file); it != fonts_.end()) return it->second;
    // A file that does not load draws in the default font; content checks font files as it
    // loads them, so that is a file removed since.
    render::FontId id = renderer_.LoadFont(file);
    fonts_.emplace(file, id);
    return id;
}

}  // namespace engine
