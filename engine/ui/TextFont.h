// TextFont: the TrueType file a label is drawn in. Content's font assets are text fonts; a
// label without one, or whose file does not load, uses the renderer's default (DejaVu Sans).
#pragma once

#include <string>

namespace engine {

class TextFont {
public:
    virtual ~TextFont() = default;
    std::string file;  // a path on this machine, e.g. /usr/share/fonts/truetype/dejavu/...
};

}  // namespace engine
