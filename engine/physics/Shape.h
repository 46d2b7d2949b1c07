// Collider shapes as an engine's collider components describe them: in the collider's local
// space (a centre and a size), before the object's transform is applied. WorldShape turns
// one of these plus a world transform into the geometry that queries work on.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::physics {

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Box2D, Circle2D };

// The local axis along which a capsule's height runs.
enum class CapsuleAxis : uint8_t { X = 0, Y = 1, Z = 2 };

struct Shape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f};  // 2D shapes use x and y
    glm::vec3 size{1.0f};    // box: full edge lengths; 2D box: x and y
    float radius = 0.5f;     // sphere, capsule, circle
    float height = 2.0f;     // capsule: end to end, caps included
    CapsuleAxis axis = CapsuleAxis::Y;
};

// 2D shapes live in the XY plane and only ever touch other 2D shapes.
inline bool Is2D(ShapeKind kind) {
    return kind == ShapeKind::Box2D || kind == ShapeKind::Circle2D;
}

Shape BoxShape(glm::vec3 center, glm::vec3 size);
Shape SphereShape(glm::vec3 center, float radius);
Shape CapsuleShape(glm::vec3 center, float radius, float height, CapsuleAxis axis);
Shape Box2DShape(glm::vec2 center, glm::vec2 size);
Shape Circle2DShape(glm::vec2 center, float radius);

}  // namespace engine::physics
