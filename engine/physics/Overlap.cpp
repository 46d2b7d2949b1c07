/*
 * Decides whether two world-space shapes touch, by squared distance where a round shape is
 * involved and by separating axes for two boxes. ShapesOverlap is the entry point for arbitrary
 * kinds: it rejects 2D against 3D, puts the pair in a fixed order and calls the matching test. The
 * distance tests treat a sphere or circle as a point and a capsule as a segment, then compare the
 * squared gap with the squared radius or sum of radii, which avoids square roots. No state is kept
 * between calls.
 */
#include "engine/physics/Overlap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine::physics {

namespace {

float Square(float x) {
    return x * x;
}

glm::vec3 ClosestPointOnSegment(glm::vec3 p0, glm::vec3 p1, glm::vec3 point) {
    glm::vec3 d = p1 - p0;
    float lengthSquared = glm::dot(d, d);
    // A segment of zero length would divide by zero below; either end is then the answer.
    if (lengthSquared <= 0.0f) return p0;
    float t = std::clamp(glm::dot(point - p0, d) / lengthSquared, 0.0f, 1.0f);
    return p0 + d * t;
}

// Squared distance between segments [p1, q1] and [p2, q2] (closest points by clamped
// parameters, handling degenerate segments).
float SegmentSegmentDistanceSquared(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2) {
    // Squared lengths at or below this make a segment count as a point, which keeps a and e out of
    // the divisions.
    constexpr float kEpsilon = 1e-12f;
    glm::vec3 d1 = q1 - p1;
    glm::vec3 d2 = q2 - p2;
    glm::vec3 r = p1 - p2;
    float a = glm::dot(d1, d1);
    float e = glm::dot(d2, d2);
    float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) {
        return glm::dot(r, r);
    }
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denominator = a * e - b * b;
            // The denominator equals a * e times the squared sine of the angle between the
            // segments, so scaling the threshold by a * e tests the angle and not the lengths.
            // Parallel segments have no single closest pair; s = 0 is a valid start because t is
            // solved from it next.
            s = denominator > kEpsilon * a * e
                    ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f)
                    : 0.0f;
            // Best t for the chosen s on the infinite second line. If it leaves [0, 1], t is
            // pinned to that end and s must be solved again. For (0,0,0)-(2,0,0) and
            // (3,1,0)-(5,1,0), s starts at 0 and t at -1.5; t becomes 0, s becomes 1, and the
            // squared distance is 2.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    glm::vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(gap, gap);
}

// Squared distance from a point, given in the box frame, to the box of half extents `half`.
float PointBoxDistanceSquared(glm::vec3 local, glm::vec3 half) {
    // Coordinates within the box contribute zero, so an inside point has distance 0. With half
    // extents of 1, the point (3, 0, -2) gives an excess of (2, 0, 1) and a result of 5.
    glm::vec3 excess = glm::max(glm::abs(local) - half, glm::vec3(0.0f));
    return glm::dot(excess, excess);
}

}  // namespace

bool OverlapSphereSphere(const WorldShape& a, const WorldShape& b) {
    glm::vec3 d = b.center - a.center;
    return glm::dot(d, d) <= Square(a.radius + b.radius);
}

bool OverlapSphereBox(const WorldShape& sphere, const WorldShape& box) {
    // The transpose undoes the rotation only while its columns are perpendicular unit vectors.
    glm::vec3 local = glm::transpose(box.rotation) * (sphere.center - box.center);
    return PointBoxDistanceSquared(local, box.halfExtents) <= Square(sphere.radius);
}

bool OverlapBoxBox(const WorldShape& a, const WorldShape& b) {
    constexpr float kEpsilon = 1e-6f;
    const glm::vec3& ha = a.halfExtents;
    const glm::vec3& hb = b.halfExtents;
    // R[i][j] = a's axis i dotted with b's axis j; t = b's centre in a's frame.
    float R[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(a.rotation[i], b.rotation[j]);
            // The cross product of near-parallel edges is almost zero, so both sides of its test
            // are rounding noise. The added epsilon widens the radii and tips such cases towards
            // overlap. It also enters the face tests, where it matters far less.
            absR[i][j] = std::abs(R[i][j]) + kEpsilon;
        }
    }
    glm::vec3 d = b.center - a.center;
    float t[3] = {glm::dot(d, a.rotation[0]), glm::dot(d, a.rotation[1]),
                  glm::dot(d, a.rotation[2])};

    // Face normals of a: b's half extents are projected onto each. For half extents of 1, with b
    // turned 45 degrees about z and 2.5 away along x, rb is about 1.414 and 2.5 > 2.414 separates
    // them.
    for (int i = 0; i < 3; ++i) {
        float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::abs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        float distance = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::abs(distance) > ra + hb[j]) return false;
    }
    // Axis a_i x b_j.
    for (int i = 0; i < 3; ++i) {
        // The axis is perpendicular to a_i and b_j, so only the other two extents of each box
        // project onto it. It is not normalised: distance, ra and rb all carry the same length
        // factor.
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            float distance = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::abs(distance) > ra + rb) return false;
        }
    }
    return true;
}

bool OverlapCapsuleSphere(const WorldShape& capsule, const WorldShape& sphere) {
    glm::vec3 closest =
        ClosestPointOnSegment(capsule.SegmentStart(), capsule.SegmentEnd(), sphere.center);
    glm::vec3 d = sphere.center - closest;
    return glm::dot(d, d) <= Square(capsule.radius + sphere.radius);
}

bool OverlapCapsuleCapsule(const WorldShape& a, const WorldShape& b) {
    float distanceSquared = SegmentSegmentDistanceSquared(a.SegmentStart(), a.SegmentEnd(),
                                                          b.SegmentStart(), b.SegmentEnd());
    return distanceSquared <= Square(a.radius + b.radius);
}

float SegmentBoxDistanceSquared(glm::vec3 p0, glm::vec3 p1, const WorldShape& box) {
    glm::mat3 toLocal = glm::transpose(box.rotation);
    glm::vec3 start = toLocal * (p0 - box.center);
    glm::vec3 delta = toLocal * (p1 - p0);
    const glm::vec3& half = box.halfExtents;

    // Parameters where the segment crosses a slab plane split [0, 1] into pieces on which
    // every coordinate stays below, inside or above its slab.
    std::array<float, 8> breaks{};
    int count = 0;
    // The ends 0 and 1 plus at most two crossings on each of three axes fill the eight entries at
    // most.
    breaks[count++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A coordinate that does not change crosses no plane, and dividing by its delta would
        // fail.
        if (delta[i] == 0.0f) continue;
        for (float plane : {-half[i], half[i]}) {
            float t = (plane - start[i]) / delta[i];
            if (t > 0.0f && t < 1.0f) breaks[count++] = t;
        }
    }
    breaks[count++] = 1.0f;
    // At most eight values: an insertion sort is enough.
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && breaks[j] < breaks[j - 1]; --j)
            std::swap(breaks[j], breaks[j - 1]);
    }

    float best = PointBoxDistanceSquared(start, half);
    for (int k = 0; k + 1 < count; ++k) {
        float lo = breaks[k];
        float hi = breaks[k + 1];
        // The ends of a piece may lie on a slab plane, so the midpoint tells which side each
        // coordinate is on.
        float mid = 0.5f * (lo + hi);
        // On this piece dist^2(t) = sum over outside coordinates of (start + t delta - bound)^2.
        float qa = 0.0f;
        float qb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float value = start[i] + mid * delta[i];
            float bound = value > half[i] ? half[i] : (value < -half[i] ? -half[i] : value);
            if (bound == value) continue;
            float offset = start[i] - bound;
            qa += delta[i] * delta[i];
            qb += 2.0f * offset * delta[i];
        }
        // The vertex of qa * t^2 + qb * t, held within the piece. When qa is 0 the distance is
        // constant here and lo serves. With half extents of 1, start (-3, 2, 0) and delta (6, 0,
        // 0), the first piece is [0, 1/3], qa = 36 and qb = -24, so t = 1/3 and the squared
        // distance is 1.
        float t = qa > 0.0f ? std::clamp(-qb / (2.0f * qa), lo, hi) : lo;
        // The distance is measured anew at a real point of the segment, so a side misjudged
        // through rounding cannot yield a value below what that point has.
        best = std::min(best, PointBoxDistanceSquared(start + t * delta, half));
        best = std::min(best, PointBoxDistanceSquared(start + hi * delta, half));
    }
    return best;
}

bool OverlapCapsuleBox(const WorldShape& capsule, const WorldShape& box) {
    float distanceSquared =
        SegmentBoxDistanceSquared(capsule.SegmentStart(), capsule.SegmentEnd(), box);
    // A segment that enters the box has distance 0, so the pair overlaps whatever the radius.
    return distanceSquared <= Square(capsule.radius);
}

bool OverlapBox2D(const WorldShape& a, const WorldShape& b) {
    // Dropping z here and in the axes lets boxes at different depths overlap.
    glm::vec2 d(b.center - a.center);
    glm::vec2 axesA[2] = {glm::vec2(a.rotation[0]), glm::vec2(a.rotation[1])};
    glm::vec2 axesB[2] = {glm::vec2(b.rotation[0]), glm::vec2(b.rotation[1])};
    auto separatedAlong = [&](glm::vec2 axis) {
        float ra = a.halfExtents.x * std::abs(glm::dot(axesA[0], axis)) +
                   a.halfExtents.y * std::abs(glm::dot(axesA[1], axis));
        float rb = b.halfExtents.x * std::abs(glm::dot(axesB[0], axis)) +
                   b.halfExtents.y * std::abs(glm::dot(axesB[1], axis));
        return std::abs(glm::dot(d, axis)) > ra + rb;
    };
    return !(separatedAlong(axesA[0]) || separatedAlong(axesA[1]) || separatedAlong(axesB[0]) ||
             separatedAlong(axesB[1]));
}

bool OverlapCircle2D(const WorldShape& a, const WorldShape& b) {
    glm::vec2 d(b.center - a.center);
    return glm::dot(d, d) <= Square(a.radius + b.radius);
}

bool OverlapCircleBox2D(const WorldShape& circle, const WorldShape& box) {
    glm::vec2 d(circle.center - box.center);
    glm::vec2 local(glm::dot(d, glm::vec2(box.rotation[0])),
                    glm::dot(d, glm::vec2(box.rotation[1])));
    glm::vec2 excess = glm::max(glm::abs(local) - glm::vec2(box.halfExtents), glm::vec2(0.0f));
    return glm::dot(excess, excess) <= Square(circle.radius);
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    using K = ShapeKind;
    // This must come before the switch, whose cases assume that both kinds have the same
    // dimension.
    if (Is2D(a.kind) != Is2D(b.kind)) return false;
    // Order the pair so each combination has a single case below.
    if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) return ShapesOverlap(b, a);
    switch (a.kind) {
        case K::Box:
            switch (b.kind) {
                case K::Box:
                    return OverlapBoxBox(a, b);
                case K::Sphere:
                    // The sorted pair has the box first while this test takes the round shape
                    // first, hence the reversed arguments here and in the other mixed cases.
                    return OverlapSphereBox(b, a);
                case K::Capsule:
                    return OverlapCapsuleBox(b, a);
                default:
                    return false;
            }
        case K::Sphere:
            return b.kind == K::Sphere ? OverlapSphereSphere(a, b) : OverlapCapsuleSphere(b, a);
        case K::Capsule:
            return OverlapCapsuleCapsule(a, b);
        case K::Box2D:
            return b.kind == K::Box2D ? OverlapBox2D(a, b) : OverlapCircleBox2D(b, a);
        case K::Circle2D:
            return OverlapCircle2D(a, b);
    }
    return false;
}

}  // namespace engine::physics
