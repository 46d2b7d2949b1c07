// A TrueType font baked into one glyph atlas (Latin-1), with text layout and measurement.
//
// Layout is pure CPU work, so a renderer without a GPU can still measure text for the UI. Text
// is placed in screen pixels, y down; a line's box starts at the given y and is LineHeight tall.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace engine::render {

enum class TextAlign { Left, Center, Right };

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct GlyphQuad {
    glm::vec2 min, max;      // screen pixels
    glm::vec2 uvMin, uvMax;  // atlas coordinates
};

class Font {
public:
    // Null when the file is missing or not a font. `bakeSize` is the atlas's glyph height in
    // pixels; text drawn much smaller or larger than that is scaled from it.
    static std::unique_ptr<Font> Load(const std::string& path, float bakeSize = 48.0f);
    ~Font();

    // White glyphs whose alpha is their coverage.
    const Image& Atlas() const { return atlas_; }
    float LineHeight(float size) const { return lineHeight_ * size / bakeSize_; }
    // Width of the widest line and height of all lines.
    glm::vec2 Measure(std::string_view text, float size) const;
    // Quads of `text` whose alignment anchor is x (left edge, centre or right edge) and whose
    // first line's top is y.
    std::vector<GlyphQuad> Layout(std::string_view text, glm::vec2 position, float size,
                                  TextAlign align) const;
    // The same into `quads` (emptied first), whose storage a caller keeps from frame to frame.
    void Layout(std::string_view text, glm::vec2 position, float size, TextAlign align,
                std::vector<GlyphQuad>& quads) const;

private:
    struct Glyph;
    Font() = default;
    const Glyph* Find(std::uint32_t codepoint) const;
    float LineWidth(std::string_view line, float size) const;

    std::vector<Glyph> glyphs_;  // codepoints kFirst.. in order
    Image atlas_;
    float bakeSize_ = 48.0f;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
};

}  // namespace engine::render
