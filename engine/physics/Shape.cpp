/*
 * Builds local-space shapes by filling only the fields that matter to each kind and leaving the
 * others at their Shape defaults. Sizes are stored as given, even when negative; MakeWorldShape
 * takes their absolute values later.
 */
#include "engine/physics/Shape.h"

namespace engine::physics {

Shape BoxShape(glm::vec3 center, glm::vec3 size) {
    Shape shape;
    shape.kind = ShapeKind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

Shape SphereShape(glm::vec3 center, float radius) {
    Shape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

Shape CapsuleShape(glm::vec3 center, float radius, float height, CapsuleAxis axis) {
    Shape shape;
    shape.kind = ShapeKind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.axis = axis;
    return shape;
}

Shape Box2DShape(glm::vec2 center, glm::vec2 size) {
    Shape shape;
    shape.kind = ShapeKind::Box2D;
    // Zero depth keeps the shape in its own XY plane; MakePlanar drops whatever z the transform
    // then adds.
    shape.center = glm::vec3(center, 0.0f);
    shape.size = glm::vec3(size, 0.0f);
    return shape;
}

Shape Circle2DShape(glm::vec2 center, float radius) {
    Shape shape;
    shape.kind = ShapeKind::Circle2D;
    shape.center = glm::vec3(center, 0.0f);
    shape.radius = radius;
    return shape;
}

}  // namespace engine::physics
