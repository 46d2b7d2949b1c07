// The window sizes the layout tests play at: phones, a desktop window, squares, landscape and
// the extremes either way.
#pragma once

#include <glm/vec2.hpp>
#include <ostream>

namespace vellmark {

struct WindowCase {
    const char* name;
    glm::ivec2 size;
};

inline void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name << " " << c.size.x << "x" << c.size.y;
}

inline constexpr WindowCase kWindows[] = {
    {"PortraitPhone", {1080, 1920}},  {"TallPortraitPhone", {1080, 2400}},
    {"DefaultWindow", {540, 960}},    {"Square", {900, 900}},
    {"Landscape16By9", {1920, 1080}}, {"VeryWide", {2560, 600}},
    {"VeryTall", {400, 2200}},        {"Small", {240, 320}},
};

}  // namespace vellmark
