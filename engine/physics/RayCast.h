// Exact ray tests against single world-space shapes. The world's queries call these for every
// shape the broad phase lets through.
//
// Common rules: the ray direction must be unit length; a hit lies within [0, maxDistance];
// a ray whose origin lies strictly inside a shape does not hit that shape (an origin on the
// surface that heads inwards hits at distance 0). 2D shapes are never hit.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Ray.h"
#include "engine/physics/WorldShape.h"

namespace engine::physics {

struct ShapeRayHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};  // unit, pointing out of the shape
};

// The box test works in the box's own frame: the ray is rotated into it and clipped against
// the three slabs; axes the ray runs parallel to are decided by the origin alone, so rays
// along a face never divide by zero.
bool RayCastBox(const WorldShape& box, const Ray& ray, float maxDistance, ShapeRayHit& hit);
bool RayCastSphere(const WorldShape& sphere, const Ray& ray, float maxDistance, ShapeRayHit& hit);
// The capsule's entry is the nearest of its cylinder side and its two cap spheres.
bool RayCastCapsule(const WorldShape& capsule, const Ray& ray, float maxDistance, ShapeRayHit& hit);

bool RayCastShape(const WorldShape& shape, const Ray& ray, float maxDistance, ShapeRayHit& hit);

}  // namespace engine::physics
