#include "engine/physics/RayCast.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine::physics {

namespace {

// Below this a direction component counts as parallel to the slab.
constexpr float kParallel = 1e-12f;

// Entry distance of a ray into a sphere whose centre is at `toOrigin` = origin - centre.
// Computing the discriminant from the closest approach keeps long rays accurate.
bool EnterSphere(glm::vec3 toOrigin, glm::vec3 direction, float radius, float& t) {
    float b = glm::dot(toOrigin, direction);
    float c = glm::dot(toOrigin, toOrigin) - radius * radius;
    if (c < 0.0f) return false;  // inside
    if (b > 0.0f) return false;  // outside and heading away
    glm::vec3 closest = toOrigin - b * direction;
    float discriminant = radius * radius - glm::dot(closest, closest);
    if (discriminant < 0.0f) return false;
    t = std::max(-b - std::sqrt(discriminant), 0.0f);
    return true;
}

}  // namespace

bool RayCastBox(const WorldShape& box, const Ray& ray, float maxDistance, ShapeRayHit& hit) {
    glm::mat3 toLocal = glm::transpose(box.rotation);
    glm::vec3 origin = toLocal * (ray.origin - box.center);
    glm::vec3 direction = toLocal * ray.direction;
    const glm::vec3& half = box.halfExtents;

    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(direction[i]) < kParallel) {
            if (origin[i] < -half[i] || origin[i] > half[i]) return false;
            continue;
        }
        float inverse = 1.0f / direction[i];
        float t1 = (-half[i] - origin[i]) * inverse;
        float t2 = (half[i] - origin[i]) * inverse;
        float nearT = std::min(t1, t2);
        float farT = std::max(t1, t2);
        if (nearT > enter) {
            enter = nearT;
            enterAxis = i;
            enterSign = direction[i] > 0.0f ? -1.0f : 1.0f;
        }
        exit = std::min(exit, farT);
        if (enter > exit) return false;
    }
    // No entering slab, or entered behind the origin: the origin is inside (or the box is
    // behind it, which the exit test has already ruled out or will rule out here).
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance || exit < 0.0f) return false;
    hit.distance = enter;
    hit.normal = box.rotation[enterAxis] * enterSign;
    return true;
}

bool RayCastSphere(const WorldShape& sphere, const Ray& ray, float maxDistance, ShapeRayHit& hit) {
    glm::vec3 toOrigin = ray.origin - sphere.center;
    float t = 0.0f;
    if (!EnterSphere(toOrigin, ray.direction, sphere.radius, t) || t > maxDistance) return false;
    glm::vec3 normal = toOrigin + t * ray.direction;
    float length = glm::length(normal);
    hit.distance = t;
    hit.normal = length > 0.0f ? normal / length : -ray.direction;
    return true;
}

bool RayCastCapsule(const WorldShape& capsule, const Ray& ray, float maxDistance,
                    ShapeRayHit& hit) {
    const glm::vec3& u = capsule.axis;
    float h = capsule.halfSegment;
    float r = capsule.radius;
    glm::vec3 m = ray.origin - capsule.center;
    glm::vec3 d = ray.direction;

    float axial = glm::dot(m, u);
    glm::vec3 fromSegment = m - u * std::clamp(axial, -h, h);
    if (glm::dot(fromSegment, fromSegment) < r * r) return false;  // inside

    float best = std::numeric_limits<float>::infinity();
    glm::vec3 bestNormal(0.0f);

    // Side of the cylinder: solve in the plane across the axis.
    float axialDir = glm::dot(d, u);
    glm::vec3 mAcross = m - u * axial;
    glm::vec3 dAcross = d - u * axialDir;
    float a = glm::dot(dAcross, dAcross);
    float c = glm::dot(mAcross, mAcross) - r * r;
    if (a > kParallel && c >= 0.0f) {
        float b = glm::dot(mAcross, dAcross);
        // Closest approach form, as for the sphere, for accuracy on long rays.
        glm::vec3 closest = mAcross - dAcross * (b / a);
        float discriminant = a * (r * r - glm::dot(closest, closest));
        if (b <= 0.0f && discriminant >= 0.0f) {
            float t = std::max((-b - std::sqrt(discriminant)) / a, 0.0f);
            float y = axial + t * axialDir;
            if (y >= -h && y <= h) {
                best = t;
                bestNormal = mAcross + t * dAcross;
            }
        }
    }

    // Cap spheres; the origin is outside both, so their entries are entries of the capsule.
    for (float side : {-1.0f, 1.0f}) {
        glm::vec3 toOrigin = m - u * (side * h);
        float t = 0.0f;
        if (EnterSphere(toOrigin, d, r, t) && t < best) {
            best = t;
            bestNormal = toOrigin + t * d;
        }
    }

    if (std::isinf(best) || best > maxDistance) return false;
    float length = glm::length(bestNormal);
    hit.distance = best;
    hit.normal = length > 0.0f ? bestNormal / length : -d;
    return true;
}

bool RayCastShape(const WorldShape& shape, const Ray& ray, float maxDistance, ShapeRayHit& hit) {
    switch (shape.kind) {
        case ShapeKind::Box:
            return RayCastBox(shape, ray, maxDistance, hit);
        case ShapeKind::Sphere:
            return RayCastSphere(shape, ray, maxDistance, hit);
        case ShapeKind::Capsule:
            return RayCastCapsule(shape, ray, maxDistance, hit);
        case ShapeKind::Box2D:
        case ShapeKind::Circle2D:
            return false;
    }
    return false;
}

}  // namespace engine::physics
