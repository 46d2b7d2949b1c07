// Collider components: the shapes through which objects take part in ray casts and contacts.
//
// A collider follows its object's transform (position, rotation and scale). While it is
// enabled and its object active it is in the physics world; disabling or destroying it
// takes it out and ends its contacts at once (exit calls are delivered then).
// The layer is the object's layer when the collider is enabled; call Refresh() after
// changing the layer, the trigger flag or the size of an enabled collider.
// The rigid body and the contact receivers are looked up once and kept until the hierarchy
// changes (a component added or removed, a new parent, an object destroyed).
#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/Shape.h"
#include "engine/physics/ShapeId.h"

namespace engine {

class Rigidbody;
class PhysicsSystem;
struct ContactReceivers;

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};

    // The rigid body this collider belongs to: on its object or the nearest ancestor.
    Rigidbody* attachedRigidbody() const;
    physics::ShapeId shapeId() const { return shape_; }
    void Refresh();

    virtual physics::Shape MakeShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    physics::ShapeId shape_;
    uint64_t id_ = 0;
    uint32_t syncedVersion_ = 0;
    // Valid while the runtime's hierarchy epoch is the one noted.
    mutable Rigidbody* body_ = nullptr;
    mutable uint64_t bodyEpoch_ = ~0ull;
    std::shared_ptr<const ContactReceivers> receivers_;
    uint64_t receiversEpoch_ = ~0ull;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};
    physics::Shape MakeShape() const override { return physics::BoxShape(center, size); }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    physics::Shape MakeShape() const override { return physics::SphereShape(center, radius); }
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z
    physics::Shape MakeShape() const override {
        return physics::CapsuleShape(center, radius, height,
                                     static_cast<physics::CapsuleAxis>(direction));
    }
};

// 2D colliders live in the XY plane and only touch each other.
class BoxCollider2D : public Collider {
public:
    glm::vec2 size{1.0f};
    physics::Shape MakeShape() const override {
        return physics::Box2DShape(glm::vec2(center), size);
    }
};

class CircleCollider2D : public Collider {
public:
    float radius = 0.5f;
    physics::Shape MakeShape() const override {
        return physics::Circle2DShape(glm::vec2(center), radius);
    }
};

// A body that colliders on its object and children belong to. Nothing here falls: the body
// only decides which colliders make solid contacts, and groups colliders as one.
class Rigidbody : public Behaviour {
public:
    bool isKinematic = true;
};

class Rigidbody2D : public Rigidbody {};

}  // namespace engine
