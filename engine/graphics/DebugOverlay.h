// DebugOverlay: text and boxes that code adds during a frame, drawn over everything else.
//
// Positions are framebuffer pixels with the origin at the top left, as on-screen developer GUIs
// lay out. The list is drawn at the end of the frame's render step and then cleared, so a
// readout that should stay visible adds itself every frame. Without a render system (headless
// runs) the calls do nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Renderer.h"

namespace engine {

class DebugOverlay {
public:
    // Into the current runtime's render system.
    static void Text(std::string_view text, glm::vec2 position, float size,
                     const glm::vec4& color = glm::vec4(1.0f),
                     render::TextAlign align = render::TextAlign::Left);
    static void Rect(const render::Rect& rect, const glm::vec4& color);

    // The list itself, owned by a render system.
    void AddText(std::string_view text, glm::vec2 position, float size, const glm::vec4& color,
                 render::TextAlign align);
    void AddRect(const render::Rect& rect, const glm::vec4& color);
    size_t size() const { return count_; }
    // Draws the list in the order it was added and empties it (keeping its memory).
    void Flush(render::Renderer& renderer);

private:
    struct Entry {
        bool isText = false;
        std::string text;
        render::Rect rect;  // the text's anchor is rect.x, rect.y; its size is rect.height
        glm::vec4 color{1.0f};
        render::TextAlign align = render::TextAlign::Left;
    };
    Entry& Next();

    std::vector<Entry> entries_;  // entries past count_ are spare, kept for their strings
    size_t count_ = 0;
};

}  // namespace engine
