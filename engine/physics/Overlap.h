// Exact overlap tests between two world-space shapes: the narrow phase of contacts.
//
// Touching counts as overlapping (a gap of exactly zero overlaps). 3D shapes never overlap 2D
// shapes. Methods:
// - box-box: separating axes (3 + 3 face normals, 9 edge cross products); a small epsilon on
//   the cross-product axes keeps near-parallel edges from producing false separations.
// - sphere-box: distance from the sphere's centre to its clamped point in the box frame.
// - capsule-box: the exact distance between the capsule's segment and the box. In the box
//   frame the squared distance along the segment is piecewise quadratic, with breaks where
//   the segment crosses a slab plane; each piece is minimised in closed form. No iteration,
//   no conservative bound: the result is exact up to float rounding.
// - capsule-capsule / capsule-sphere: closest points between segments / segment and point.
// - 2D box-box: separating axes (two edge normals of each); circle-box: clamped point.
#pragma once

#include "engine/physics/WorldShape.h"

namespace engine::physics {

bool OverlapSphereSphere(const WorldShape& a, const WorldShape& b);
bool OverlapSphereBox(const WorldShape& sphere, const WorldShape& box);
bool OverlapBoxBox(const WorldShape& a, const WorldShape& b);
bool OverlapCapsuleSphere(const WorldShape& capsule, const WorldShape& sphere);
bool OverlapCapsuleCapsule(const WorldShape& a, const WorldShape& b);
bool OverlapCapsuleBox(const WorldShape& capsule, const WorldShape& box);
bool OverlapBox2D(const WorldShape& a, const WorldShape& b);
bool OverlapCircle2D(const WorldShape& a, const WorldShape& b);
bool OverlapCircleBox2D(const WorldShape& circle, const WorldShape& box);

// Squared distance between the segment [p0, p1] and the box; 0 when they meet.
float SegmentBoxDistanceSquared(glm::vec3 p0, glm::vec3 p1, const WorldShape& box);

// Dispatches on both kinds, in either order.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace engine::physics
