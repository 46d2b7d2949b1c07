// A collider's geometry in world space, resolved once from its local shape and its transform
// so that every query and overlap test works on plain world-space numbers.
//
// Scale rules follow mainstream engines: a box takes the transform's per-axis scale (the
// length of each basis column), a sphere's radius takes the largest scale component, and a
// capsule's radius takes the larger scale of its two cross axes while its height takes the
// scale of its own axis. A transform with shear (non-uniform scale under a rotated parent)
// cannot keep a box a box; the rotation is then orthonormalised from the basis columns and
// the shear is dropped, as those engines do too.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"
#include "engine/physics/Shape.h"

namespace engine::physics {

struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f};            // 2D shapes: z is 0
    glm::mat3 rotation{1.0f};          // box and 2D box: orthonormal columns are the box axes
    glm::vec3 halfExtents{0.0f};       // box and 2D box (z unused)
    float radius = 0.0f;               // sphere, capsule, circle
    glm::vec3 axis{0.0f, 1.0f, 0.0f};  // capsule: unit direction of its segment
    float halfSegment = 0.0f;  // capsule: half the length of the segment between cap centres

    glm::vec3 SegmentStart() const { return center - axis * halfSegment; }
    glm::vec3 SegmentEnd() const { return center + axis * halfSegment; }
};

WorldShape MakeWorldShape(const Shape& shape, const glm::mat4& transform);

// Tight world bounds; 2D shapes get z = 0 on both sides.
Aabb ComputeAabb(const WorldShape& shape);

}  // namespace engine::physics
