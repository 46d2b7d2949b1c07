// A box on the screen grown from the points put into it, for tests that judge where things
// are drawn by their rectangles: the top bar, the board, a caption, a panel's controls.
#pragma once

#include <ostream>

#include <glm/glm.hpp>

namespace vellmark::testing {

struct ScreenRect {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};

    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Overlaps(const ScreenRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Inside(glm::vec2 size) const {
        return min.x >= 0 && min.y >= 0 && max.x <= size.x && max.y <= size.y;
    }
};

inline std::ostream& operator<<(std::ostream& os, const ScreenRect& r) {
    return os << "(" << r.min.x << ", " << r.min.y << ") to (" << r.max.x << ", " << r.max.y << ")";
}

}  // namespace vellmark::testing
