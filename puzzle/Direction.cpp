/*
 * Answers questions about a direction from one constant table, indexed by the enum's value. The
 * constructor refuses values outside the table, and the lookups rely on that check. A new enum
 * value needs its row at the matching place.
 */
#include "puzzle/Direction.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

// Opposite directions share one positive axis and differ only in sign.
struct Entry {
    std::string_view name;
    glm::vec3 axis;
    float sign;
    DirectionEnum opposite;
    DirectionEnum arrow;
};

using D = DirectionEnum;

// In the enum's order.
constexpr std::array<Entry, 6> kTable = {{
    {"Up", {0, 1, 0}, 1.0f, D::Down, D::Up},
    {"Down", {0, 1, 0}, -1.0f, D::Up, D::Down},
    {"Left", {1, 0, 0}, -1.0f, D::Right, D::Left},
    {"Right", {1, 0, 0}, 1.0f, D::Left, D::Right},
    {"Forward", {0, 0, 1}, 1.0f, D::Backward, D::Down},
    {"Backward", {0, 0, 1}, -1.0f, D::Forward, D::Up},
}};

// Does no range check of its own.
const Entry& Of(DirectionEnum value) {
    return kTable[static_cast<size_t>(value)];
}

}  // namespace

Direction::Direction(DirectionEnum value) : value_(value) {
    auto index = static_cast<int32_t>(value);
    if (index < 0 || index >= static_cast<int32_t>(kTable.size()))
        throw std::out_of_range("direction " + std::to_string(index) + " outside DirectionEnum");
}

glm::vec3 Direction::Vector() const {
    // Written out rather than sign * axis, so no component is a negative zero.
    const Entry& e = Of(value_);
    // For Left, 0 - 0 gives plain zeros beside the -1, where -1 * 0 would give -0.
    return e.sign > 0 ? e.axis : glm::vec3(0.0f) - e.axis;
}

glm::vec3 Direction::Axis() const {
    return Of(value_).axis;
}

float Direction::Sign() const {
    return Of(value_).sign;
}

Direction Direction::Opposite() const {
    return Direction(Of(value_).opposite);
}

// Swaps left and right only, so mirroring twice gives the start again.
Direction Direction::Mirrored() const {
    if (value_ == D::Left) return Direction(D::Right);
    if (value_ == D::Right) return Direction(D::Left);
    return *this;
}

std::string_view Direction::Name() const {
    return Of(value_).name;
}

DirectionEnum Direction::Arrow() const {
    return Of(value_).arrow;
}
