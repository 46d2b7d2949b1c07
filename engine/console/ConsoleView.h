// ConsoleView: the debug console's look on a screen of a given size.
//
// A translucent dark backdrop over the top half of the screen, and in it as many log rows as
// fit, the newest at the bottom. Each row starts with its level ("[warning] ...") and is drawn
// in the level's colour: info light grey, warning yellow, error red; a line written in a
// colour tag is drawn in the tag's colour instead, without the tag. The bottom row is kept
// for a hint that says, when the view is scrolled back, how many newer rows are below.
#pragma once

#include <span>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Log.h"
#include "engine/graphics/DebugOverlay.h"

namespace engine {

class ConsoleView {
public:
    // The screen in pixels, as the input reports it.
    ConsoleView(int screenWidth, int screenHeight);

    int rows() const { return rows_; }
    float lineHeight() const { return lineHeight_; }
    float textSize() const { return textSize_; }
    // The backdrop in overlay pixels (origin top left).
    const render::Rect& backdrop() const { return backdrop_; }
    // Whether an input point (origin bottom left) is on the backdrop.
    bool Contains(glm::vec2 inputPoint) const;

    // `lines` are the rows to show, oldest first; `newerBelow` those scrolled out below them.
    void Draw(DebugOverlay& overlay, std::span<const LogEntry> lines, size_t newerBelow) const;

    static glm::vec4 ColourOf(LogLevel level);
    // The entry's own colour if it has one, else its level's.
    static glm::vec4 ColourOf(const LogEntry& entry);
    // "[level] text", on one row, without a colour tag.
    static std::string RowText(const LogEntry& entry);

private:
    int screenHeight_;
    render::Rect backdrop_;
    float textSize_;
    float lineHeight_;
    float padding_;
    int rows_;
};

}  // namespace engine
