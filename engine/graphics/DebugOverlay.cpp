/*
 * Queues text and boxes in one list and replays them to the renderer. The static calls look up the
 * current runtime's render system each time and forward to the overlay it owns, where both kinds
 * of addition take their entry from Next(). Flush() draws the first count_ entries and rewinds the
 * count, leaving the old entries in place for reuse.
 */
#include "engine/graphics/DebugOverlay.h"

#include "engine/core/Runtime.h"
#include "engine/graphics/RenderSystem.h"

namespace engine {
namespace {

DebugOverlay* CurrentOverlay() {
    Runtime* runtime = Runtime::TryCurrent();
    RenderSystem* system = runtime ? runtime->GetSystem<RenderSystem>() : nullptr;
    return system ? &system->overlay() : nullptr;
}

}  // namespace

void DebugOverlay::Text(std::string_view text, glm::vec2 position, float size,
                        const glm::vec4& color, render::TextAlign align) {
    if (DebugOverlay* overlay = CurrentOverlay())
        overlay->AddText(text, position, size, color, align);
}

void DebugOverlay::Rect(const render::Rect& rect, const glm::vec4& color) {
    if (DebugOverlay* overlay = CurrentOverlay()) overlay->AddRect(rect, color);
}

DebugOverlay::Entry& DebugOverlay::Next() {
    // The vector grows only past its fullest frame: after three additions and a Flush(), the next
    // three reuse entries 0 to 2. The returned reference lasts until the next call, which may
    // reallocate.
    if (count_ == entries_.size()) entries_.emplace_back();
    return entries_[count_++];
}

void DebugOverlay::AddText(std::string_view text, glm::vec2 position, float size,
                           const glm::vec4& color, render::TextAlign align) {
    Entry& entry = Next();
    entry.isText = true;
    entry.text.assign(text);
    entry.rect = {position.x, position.y, 0.0f, size};
    entry.color = color;
    entry.align = align;
}

void DebugOverlay::AddRect(const render::Rect& rect, const glm::vec4& color) {
    Entry& entry = Next();
    // A reused entry may still hold old text; this flag keeps Flush() from drawing it.
    entry.isText = false;
    entry.rect = rect;
    entry.color = color;
}

void DebugOverlay::Flush(render::Renderer& renderer) {
    for (size_t i = 0; i < count_; ++i) {
        const Entry& e = entries_[i];
        if (e.isText)
            renderer.DrawText(e.text, {e.rect.x, e.rect.y}, e.rect.height, e.color, e.align);
        else
            renderer.DrawRect(e.rect, e.color);
    }
    count_ = 0;
}

}  // namespace engine
