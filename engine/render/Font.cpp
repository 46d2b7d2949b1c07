/*
 * Bakes a fixed range of glyphs into one atlas when a font is loaded, then measures and places
 * text from the stored metrics alone. Load() keeps the metrics in pixels at bakeSize_, and
 * measuring and layout scale them by size / bakeSize_. Both split the text at newlines, decode it
 * as UTF-8 and look each codepoint up through Find(), so widths and quads agree.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION 1  // the code itself comes from Debian's libstb-dev header
#define STBTT_STATIC
// stb_rect_pack.h has to be included before stb_truetype.h, which otherwise uses a simpler packer
// of its own.
#define STB_RECT_PACK_IMPLEMENTATION 1  // the code itself comes from Debian's libstb-dev header
#define STBRP_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::render {
namespace {

constexpr std::uint32_t kFirst = 32;
constexpr std::uint32_t kCount = 224;  // up to U+00FF
// Has to lie inside the baked range, since Find() indexes with it unchecked.
constexpr std::uint32_t kFallback = '?';

// Decodes one UTF-8 sequence at text[i] and advances i; malformed bytes read as U+FFFD.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    // The caller guarantees i < text.size(). At least one byte is consumed per call, so the loops
    // over a line end.
    std::uint8_t b = byte(i++);
    if (b < 0x80) return b;
    // The lead byte gives the number of continuation bytes; -1 marks a continuation byte (0x80 to
    // 0xBF) with no lead.
    int extra = (b >= 0xF0) ? 3 : (b >= 0xE0) ? 2 : (b >= 0xC0) ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    std::uint32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed: 0xC3 followed by 'A' reads as U+FFFD and then 'A'.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        // Each continuation byte adds six bits: for 0xC3 0xA9 the lead leaves 3, and 3 << 6 | 0x29
        // is 0xE9.
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace

struct Font::Glyph {
    stbtt_packedchar packed;
};

// Defined here because the vector of Glyph needs the complete type, which the header only
// declares.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, float bakeSize) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->bakeSize_ = bakeSize;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, bakeSize);
    font->ascent_ = static_cast<float>(ascent) * scale;
    // The descent is negative in stb, so subtracting it adds the depth below the baseline.
    font->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

    const int size = bakeSize > 40.0f ? 1024 : 512;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(size) * size);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows; the 2 pixels of padding keep neighbouring glyphs from
    // bleeding into each other when sampled.
    if (!stbtt_PackBegin(&pack, coverage.data(), size, size, 0, 2, nullptr)) return nullptr;
    // Yields 0 when some glyph finds no room in the atlas, and Load() then returns null.
    int ok = stbtt_PackFontRange(&pack, ttf.data(), 0, bakeSize, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pack);
    if (!ok) return nullptr;

    font->atlas_ = Image::Filled(size, size, {255, 255, 255, 0});
    // Coverage goes into every fourth byte, the alpha; the colour stays white.
    for (std::size_t i = 0; i < coverage.size(); ++i)
        font->atlas_.pixels[i * 4 + 3] = coverage[i];
    for (const stbtt_packedchar& p : packed)
        font->glyphs_.push_back({p});
    return font;
}

const Font::Glyph* Font::Find(std::uint32_t codepoint) const {
    // With 'A' (65) the index is 33. Codepoints outside 32 to 255, U+FFFD among them, show as '?',
    // so the result is never null.
    if (codepoint < kFirst || codepoint >= kFirst + kCount) codepoint = kFallback;
    return &glyphs_[codepoint - kFirst];
}

float Font::LineWidth(std::string_view line, float size) const {
    float width = 0.0f;
    // NextCodepoint advances i. Only advances are summed, with no kerning, just as Layout() steps.
    for (std::size_t i = 0; i < line.size();)
        width += Find(NextCodepoint(line, i))->packed.xadvance;
    return width * size / bakeSize_;
}

glm::vec2 Font::Measure(std::string_view text, float size) const {
    float widest = 0.0f;
    int lines = 0;
    std::size_t start = 0;
    // The <= counts a last empty line: "a\n" measures two lines and an empty text one.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        widest = std::max(widest, LineWidth(text.substr(start, end - start), size));
        ++lines;
        start = end + 1;
    }
    return {widest, LineHeight(size) * static_cast<float>(lines)};
}

std::vector<GlyphQuad> Font::Layout(std::string_view text, glm::vec2 position, float size,
                                    TextAlign align) const {
    std::vector<GlyphQuad> quads;
    Layout(text, position, size, align, quads);
    return quads;
}

void Font::Layout(std::string_view text, glm::vec2 position, float size, TextAlign align,
                  std::vector<GlyphQuad>& quads) const {
    // Clearing keeps the capacity, so a reused vector seldom allocates.
    quads.clear();
    const float k = size / bakeSize_;
    // The atlas is square, so its width divides both u and v.
    const float atlasSize = static_cast<float>(atlas_.width);
    float top = position.y;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        float width = LineWidth(line, size);
        float x = align == TextAlign::Left     ? position.x
                  : align == TextAlign::Center ? position.x - width * 0.5f
                                               : position.x - width;
        // Glyph offsets count from the baseline, which lies one scaled ascent below the line's
        // top.
        float baseline = top + ascent_ * k;
        for (std::size_t i = 0; i < line.size();) {
            const stbtt_packedchar& g = Find(NextCodepoint(line, i))->packed;
            // A glyph with an empty box, such as a space, adds no quad but still moves x on.
            if (g.x1 > g.x0) {
                quads.push_back({{x + g.xoff * k, baseline + g.yoff * k},
                                 {x + g.xoff2 * k, baseline + g.yoff2 * k},
                                 {g.x0 / atlasSize, g.y0 / atlasSize},
                                 {g.x1 / atlasSize, g.y1 / atlasSize}});
            }
            x += g.xadvance * k;
        }
        top += LineHeight(size);
        start = end + 1;
    }
}

}  // namespace engine::render
