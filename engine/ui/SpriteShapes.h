// Signed distances of the simple shapes sprites are drawn from: negative inside, positive
// outside, in the units of the point given. Shapes combine by min (union) and max (overlap),
// and a distance that stays exact near the edge is all an antialiased edge needs.
#pragma once

#include <span>

#include <glm/vec2.hpp>

namespace engine::shape {

float Circle(glm::vec2 p, float radius);
// The band of width 2 * halfWidth around a circle.
float Ring(glm::vec2 p, float radius, float halfWidth);
// A rectangle of half size `half` whose corners are rounded by `radius`.
float Box(glm::vec2 p, glm::vec2 half, float radius = 0.0f);
// A stroke from a to b with round caps.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
// A stroke along the circle from angle `from` counter-clockwise to `to` (radians, 0 on +x),
// with round caps.
float Arc(glm::vec2 p, float radius, float halfWidth, float from, float to);
// A simple polygon, its corners in either winding.
float Polygon(glm::vec2 p, std::span<const glm::vec2> corners);
// A star of `points` tips, the first straight up.
float Star(glm::vec2 p, int points, float outer, float inner);

float Union(float a, float b);
float Overlap(float a, float b);
float Without(float a, float cut);

glm::vec2 Rotate(glm::vec2 p, float radians);

}  // namespace engine::shape
