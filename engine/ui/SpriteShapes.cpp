/*
 * Measures signed distances from a point to simple shapes and combines them. Each function is pure
 * and takes the point in the shape's own coordinates, so callers move or rotate a shape by
 * transforming the point first. Star builds its outline and leaves the distance to Polygon.
 */
#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::shape {

float Circle(glm::vec2 p, float radius) {
    return glm::length(p) - radius;
}

float Ring(glm::vec2 p, float radius, float halfWidth) {
    return std::abs(glm::length(p) - radius) - halfWidth;
}

float Box(glm::vec2 p, glm::vec2 half, float radius) {
    // Shrinks the box by the radius, and the final subtraction grows it back with round corners.
    // The max term handles points inside: at the centre of a box with half size (2, 1) and no
    // radius the result is -1.
    glm::vec2 q = glm::abs(p) - (half - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the stroke, which makes the caps round. When a equals b
    // the shape is a dot.
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t)) - halfWidth;
}

float Arc(glm::vec2 p, float radius, float halfWidth, float from, float to) {
    const float turn = glm::two_pi<float>();
    float span = std::fmod(to - from, turn);
    // Brings the sweep into one positive turn: from 270 to 90 degrees becomes 180, and equal
    // angles give the full circle.
    if (span <= 0.0f) span += turn;
    float t = std::fmod(std::atan2(p.y, p.x) - from, turn);
    if (t < 0.0f) t += turn;
    if (t <= span) return std::abs(glm::length(p) - radius) - halfWidth;
    glm::vec2 a = radius * glm::vec2(std::cos(from), std::sin(from));
    glm::vec2 b = radius * glm::vec2(std::cos(to), std::sin(to));
    // Outside the sweep, the nearer end of the stroke decides.
    return std::min(glm::length(p - a), glm::length(p - b)) - halfWidth;
}

// The nearest edge gives the distance; crossings of a ray to the right give the side.
float Polygon(glm::vec2 p, std::span<const glm::vec2> corners) {
    // No corners means nothing is inside, so every point is far away.
    if (corners.empty()) return 1e9f;
    float nearest = glm::dot(p - corners[0], p - corners[0]);
    float side = 1.0f;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        glm::vec2 e = corners[j] - corners[i];
        glm::vec2 w = p - corners[i];
        float len2 = glm::dot(e, e);
        glm::vec2 b = w - e * (len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
        nearest = std::min(nearest, glm::dot(b, b));
        // One end of the edge is compared inclusively and the other strictly, so a ray through a
        // shared corner does not count it twice.
        bool above = p.y >= corners[i].y, below = p.y<corners[j].y, left = e.x * w.y> e.y * w.x;
        if ((above && below && left) || (!above && !below && !left)) side = -side;
    }
    return side * std::sqrt(nearest);
}

float Star(glm::vec2 p, int points, float outer, float inner) {
    constexpr int kMaxPoints = 16;
    // The upper limit keeps the corners within the fixed array.
    points = std::clamp(points, 3, kMaxPoints);
    std::array<glm::vec2, 2 * kMaxPoints> corners;
    for (int i = 0; i < 2 * points; ++i) {
        // Tips and notches alternate half a tip apart: 36 degrees for five points.
        float angle = glm::half_pi<float>() + glm::pi<float>() * i / points;
        float r = i % 2 == 0 ? outer : inner;
        corners[i] = r * glm::vec2(std::cos(angle), std::sin(angle));
    }
    return Polygon(p, std::span(corners.data(), 2 * points));
}

float Union(float a, float b) {
    return std::min(a, b);
}

float Overlap(float a, float b) {
    return std::max(a, b);
}

float Without(float a, float cut) {
    // Negating a distance swaps inside and outside, so this keeps what lies in a but not in the
    // cut.
    return std::max(a, -cut);
}

glm::vec2 Rotate(glm::vec2 p, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace engine::shape
