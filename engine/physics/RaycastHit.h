// What a ray query reports about one shape it hit: the one hit type of the engine.
//
// The physics world fills the shape's part; the collision module, which knows the components
// behind the shapes, adds the collider and its rigid body (and defines the two accessors).
// A hit straight from the world has no collider.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/ShapeId.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    physics::ShapeId shape;
    uint64_t userValue = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit, out of the shape's surface
    float distance = 0.0f;   // from the ray's origin, in world units
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;

    GameObject* gameObject() const;  // the collider's object
    // The rigid body's transform if the collider has one, else the collider's.
    Transform* transform() const;
};

}  // namespace engine
