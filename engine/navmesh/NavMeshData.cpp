/*
 * Finds nearest points on flat convex polygons and checks their shape. The geometry is done in 2D,
 * where a vector's y holds the world z, and `height` is put back for the results. Winding comes
 * first: it rejects unusable outlines and gives NearestOnPolygon the sign it needs to accept
 * corners in either order.
 */
#include "engine/navmesh/NavMeshData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Projects p onto the line and clamps to the ends: from (0,0) to (4,0), p (6,3) gives t = 24/16,
// cut to 1, so (4,0). A zero-length segment returns its start, avoiding a division by zero.
glm::vec2 NearestOnSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float length2 = glm::dot(ab, ab);
    if (length2 <= 0.0f) return a;
    float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

// The sign every turn of the outline takes: +1 or -1, 0 when it turns both ways (not convex)
// or not at all (no area).
int Winding(const std::vector<glm::vec2>& corners) {
    // Zero turns, from corners in line or repeated, are skipped. The square (0,0), (1,0), (1,1),
    // (0,1) turns +1 at each corner; reversed, it gives -1. Lists of fewer than three corners end
    // at 0.
    int sign = 0;
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 a = corners[i], b = corners[(i + 1) % n], c = corners[(i + 2) % n];
        float turn = Cross(b - a, c - b);
        if (turn == 0.0f) continue;
        int s = turn > 0.0f ? 1 : -1;
        if (sign != 0 && s != sign) return 0;
        sign = s;
    }
    return sign;
}

// The point of a convex polygon nearest p (p itself when inside).
glm::vec2 NearestOnPolygon(glm::vec2 p, const std::vector<glm::vec2>& corners, int winding) {
    // Needs a non-zero winding, since 0 would make every point pass as inside, and at least one
    // corner for the fallback. Multiplying by the winding makes the inner side non-negative for
    // both orders; points on an edge count as inside.
    const size_t n = corners.size();
    bool inside = true;
    for (size_t i = 0; i < n && inside; ++i)
        inside = Cross(corners[(i + 1) % n] - corners[i], p - corners[i]) * winding >= 0.0f;
    if (inside) return p;
    glm::vec2 best = corners[0];
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 q = NearestOnSegment(p, corners[i], corners[(i + 1) % n]);
        float d = glm::dot(q - p, q - p);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

bool InMask(int area, int areaMask) {
    // Shifting by a negative amount or by 32 or more is undefined, so such areas match no mask.
    // Mask 5 admits areas 0 and 2, and -1 admits all 32.
    if (area < 0 || area >= NavMeshData::kMaxAreas) return false;
    return (static_cast<unsigned>(areaMask) >> area) & 1u;
}

}  // namespace

bool NavMeshData::IsWalkable(const NavMeshPolygon& polygon) {
    // Judges the shape only; the area number plays no part.
    return polygon.corners.size() >= 3 && Winding(polygon.corners) != 0;
}

NavMeshBounds NavMeshData::sourceBounds() const {
    glm::vec2 lo(std::numeric_limits<float>::infinity());
    glm::vec2 hi(-std::numeric_limits<float>::infinity());
    for (const NavMeshPolygon& polygon : polygons) {
        if (!IsWalkable(polygon)) continue;
        for (glm::vec2 c : polygon.corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
    }
    // Still inverted from the infinite start values, so no walkable polygon was met.
    if (lo.x > hi.x) return {};
    glm::vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    return {{centre.x, height, centre.y}, {half.x, 0.0f, half.y}};
}

NavMeshHit NavMeshData::SamplePosition(glm::vec3 source, float maxDistance, int areaMask) const {
    NavMeshHit best;
    best.distance = std::numeric_limits<float>::infinity();
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.0f)) return best;
    const glm::vec2 flat(source.x, source.z);
    for (const NavMeshPolygon& polygon : polygons) {
        if (!InMask(polygon.area, areaMask)) continue;
        int winding = Winding(polygon.corners);
        if (polygon.corners.size() < 3 || winding == 0) continue;
        glm::vec2 q = NearestOnPolygon(flat, polygon.corners, winding);
        glm::vec3 point(q.x, height, q.y);
        // The height gap counts: a source 3 above the plane and 4 aside is 5 away. That gap is the
        // same for every polygon, so the nearest point in 2D is also the nearest in 3D.
        float distance = glm::length(point - source);
        if (distance <= maxDistance && distance < best.distance)
            best = {point, distance, polygon.area, true};
    }
    return best;
}

std::vector<std::string> NavMeshData::Problems() const {
    std::vector<std::string> problems;
    for (size_t i = 0; i < polygons.size(); ++i) {
        const NavMeshPolygon& polygon = polygons[i];
        std::string at = "polygon " + std::to_string(i) + ": ";
        if (polygon.corners.size() < 3)
            problems.push_back(at + "fewer than three corners");
        else if (Winding(polygon.corners) == 0)
            problems.push_back(at + "not convex, or without area");
        // Checked apart from the shape, so one polygon can give two lines.
        if (polygon.area < 0 || polygon.area >= kMaxAreas)
            problems.push_back(at + "area " + std::to_string(polygon.area) + " is not 0 to 31");
    }
    return problems;
}

}  // namespace engine
