/*
 * Turns a local shape and its object's matrix into world-space geometry, and that geometry into a
 * bounding box. MakeWorldShape first splits the matrix into axes and per-axis scale, then each
 * kind takes what it needs, while centres go through the full matrix. Lengths come out
 * non-negative, because sizes are made absolute and scales are column lengths. ComputeAabb reads
 * only the finished WorldShape, so it must run again whenever that changes.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::physics {

namespace {

constexpr float kTinyLength = 1e-12f;

// Expects a unit vector. The 0.9 limit keeps the cross product well away from zero: its length is
// at least about 0.43 before normalizing.
glm::vec3 AnyPerpendicular(glm::vec3 v) {
    glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

// Basis columns of the transform as a rotation plus per-axis scale. Columns are made
// orthogonal in order (Gram-Schmidt); a zero-scale column is rebuilt from the other two so
// that a flattened box stays flat along its own axis. Its scale stays 0.
struct Basis {
    glm::mat3 rotation{1.0f};
    glm::vec3 scale{1.0f};
};

Basis DecomposeBasis(const glm::mat4& transform) {
    Basis basis;
    glm::vec3 axes[3];
    bool valid[3];
    int validCount = 0;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 column(transform[i]);
        // Measured before the earlier axes are subtracted, so shear does not shorten it: columns
        // (1,0,0) and (1,1,0) give a y scale of 1.414 but the y axis (0,1,0).
        basis.scale[i] = glm::length(column);
        for (int j = 0; j < i; ++j) {
            if (valid[j]) column -= glm::dot(column, axes[j]) * axes[j];
        }
        float length = glm::length(column);
        // The second test is relative to the column's own length, so a column nearly parallel to
        // earlier ones is rejected at any scale instead of having its rounding residue normalized.
        valid[i] = basis.scale[i] >= kTinyLength && length >= kTinyLength * basis.scale[i];
        axes[i] = valid[i] ? column / length : glm::vec3(0.0f);
        validCount += valid[i] ? 1 : 0;
    }
    if (validCount == 0) return basis;
    // With a second axis chosen here, exactly one is left for the loop below, whose cross product
    // needs both others.
    if (validCount == 1) {
        int i = valid[0] ? 0 : (valid[1] ? 1 : 2);
        int j = (i + 1) % 3;
        axes[j] = AnyPerpendicular(axes[i]);
        valid[j] = true;
    }
    for (int k = 0; k < 3; ++k) {
        // Cyclic order makes a rebuilt basis right-handed, e.g. y = z cross x. When all three
        // columns are valid, a mirroring matrix keeps its left-handed axes.
        if (!valid[k]) axes[k] = glm::cross(axes[(k + 1) % 3], axes[(k + 2) % 3]);
    }
    basis.rotation = glm::mat3(axes[0], axes[1], axes[2]);
    return basis;
}

glm::vec3 TransformPoint(const glm::mat4& transform, glm::vec3 p) {
    return glm::vec3(transform * glm::vec4(p, 1.0f));
}

float MaxComponent(glm::vec3 v) {
    return std::max({v.x, v.y, v.z});
}

WorldShape MakeCapsule(const Shape& shape, const glm::mat4& transform, const Basis& basis) {
    int a = static_cast<int>(shape.axis);
    int b = (a + 1) % 3;
    int c = (a + 2) % 3;
    WorldShape world;
    world.kind = ShapeKind::Capsule;
    world.center = TransformPoint(transform, shape.center);
    // The segment follows the transform's own axis column, not the orthonormalised one.
    glm::vec3 column(transform[a]);
    world.axis = basis.scale[a] >= kTinyLength ? column / basis.scale[a] : basis.rotation[a];
    world.radius = std::abs(shape.radius) * std::max(basis.scale[b], basis.scale[c]);
    float halfHeight = 0.5f * std::abs(shape.height) * basis.scale[a];
    // The caps take their radius out of the half height. Radius 0.5 and height 2 at scale 1 leave
    // 0.5; with a sideways scale of 3 the radius is 1.5, the result clamps to 0 and the capsule
    // becomes a sphere.
    world.halfSegment = std::max(halfHeight - world.radius, 0.0f);
    return world;
}

WorldShape MakePlanar(const Shape& shape, const glm::mat4& transform, const Basis& basis) {
    WorldShape world;
    world.kind = shape.kind;
    glm::vec3 center = TransformPoint(transform, shape.center);
    world.center = glm::vec3(center.x, center.y, 0.0f);
    glm::vec2 x(transform[0].x, transform[0].y);
    float length = glm::length(x);
    x = length >= kTinyLength ? x / length : glm::vec2(1, 0);
    // The y axis is x turned by 90 degrees, so tilt out of the plane or a mirrored y column never
    // reaches the rotation.
    world.rotation = glm::mat3(glm::vec3(x, 0), glm::vec3(-x.y, x.x, 0), glm::vec3(0, 0, 1));
    world.halfExtents = glm::vec3(
        0.5f * glm::abs(glm::vec2(shape.size)) * glm::vec2(basis.scale.x, basis.scale.y), 0.0f);
    world.radius = std::abs(shape.radius) * std::max(basis.scale.x, basis.scale.y);
    return world;
}

}  // namespace

WorldShape MakeWorldShape(const Shape& shape, const glm::mat4& transform) {
    Basis basis = DecomposeBasis(transform);
    switch (shape.kind) {
        case ShapeKind::Box: {
            WorldShape world;
            world.kind = ShapeKind::Box;
            world.center = TransformPoint(transform, shape.center);
            world.rotation = basis.rotation;
            world.halfExtents = 0.5f * glm::abs(shape.size) * basis.scale;
            return world;
        }
        case ShapeKind::Sphere: {
            WorldShape world;
            world.kind = ShapeKind::Sphere;
            world.center = TransformPoint(transform, shape.center);
            // A sphere cannot become an ellipsoid, so the largest scale wins: radius 0.5 under
            // scale (1,2,3) becomes 1.5.
            world.radius = std::abs(shape.radius) * MaxComponent(basis.scale);
            return world;
        }
        case ShapeKind::Capsule:
            return MakeCapsule(shape, transform, basis);
        case ShapeKind::Box2D:
        case ShapeKind::Circle2D:
            return MakePlanar(shape, transform, basis);
    }
    return {};
}

Aabb ComputeAabb(const WorldShape& shape) {
    switch (shape.kind) {
        case ShapeKind::Box:
        case ShapeKind::Box2D: {
            const glm::mat3& r = shape.rotation;
            // Sums how far each half edge reaches along the world axes. A cube with half extents 1
            // turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 in x and y, and 1 in z.
            glm::vec3 extent = glm::abs(r[0]) * shape.halfExtents.x +
                               glm::abs(r[1]) * shape.halfExtents.y +
                               glm::abs(r[2]) * shape.halfExtents.z;
            if (shape.kind == ShapeKind::Box2D) extent.z = 0.0f;
            return {shape.center - extent, shape.center + extent};
        }
        case ShapeKind::Sphere:
        case ShapeKind::Circle2D: {
            glm::vec3 extent(shape.radius);
            if (shape.kind == ShapeKind::Circle2D) extent.z = 0.0f;
            return {shape.center - extent, shape.center + extent};
        }
        case ShapeKind::Capsule: {
            // The segment's reach on each axis plus the radius: axis y with half segment 0.5 and
            // radius 0.5 gives (0.5, 1, 0.5).
            glm::vec3 extent = glm::abs(shape.axis) * shape.halfSegment + glm::vec3(shape.radius);
            return {shape.center - extent, shape.center + extent};
        }
    }
    return {};
}

}  // namespace engine::physics
