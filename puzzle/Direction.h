// Direction: one of the six directions a plank slides, a front check casts its rays and an
// arrow points, in the object's own axes (x right, y up, z forward). The enum is what content
// writes (FrontChecker.DirectionEnum); this is the one place it is decoded.
//
// A front check names left and right the other way round from its plank: a plank sliding
// "Left" is checked by rays "Right" (the check's naming is the plank's seen from behind).
// Mirrored() turns one naming into the other.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>

enum class DirectionEnum : int32_t {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    Forward = 4,
    Backward = 5
};

class Direction {
public:
    // Throws std::out_of_range for a value outside the enum.
    explicit Direction(DirectionEnum value);

    DirectionEnum Value() const { return value_; }
    // The unit vector, its positive axis and the sign that turns the axis into it.
    glm::vec3 Vector() const;
    glm::vec3 Axis() const;
    float Sign() const;
    Direction Opposite() const;
    // Left and Right swapped, the rest kept.
    Direction Mirrored() const;
    // "Up", "Down", "Left", "Right", "Forward" or "Backward".
    std::string_view Name() const;
    // Of the four arrows a plank shows (up, down, left, right), the one that points this way
    // on screen: toward the camera (Backward) shows up, away from it (Forward) shows down.
    DirectionEnum Arrow() const;

    bool operator==(const Direction& other) const { return value_ == other.value_; }

private:
    DirectionEnum value_;
};
