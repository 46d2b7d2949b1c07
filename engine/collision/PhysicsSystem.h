// PhysicsSystem: keeps the physics world in step with the colliders of a runtime.
//
// In each fixed step it copies moved transforms into the world, runs the world's
// contact step and delivers the contact calls to the behaviours on both objects
// (and on the objects of their rigid bodies, when those differ) whose class overrides
// the call, disabled behaviours included, as engines do. Ray casts first copy moved
// transforms, so they always see where objects are now.
//
// A continuing contact nobody listens to costs two lookups: the receivers of a collider
// are found once (ContactReceivers.h), not per pair and step.
#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/collision/ContactReceivers.h"
#include "engine/collision/Physics.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsSystem : public RuntimeSystem {
public:
    // The system of the current runtime, added on first use.
    static PhysicsSystem& Current();

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void SyncTransforms();
    void FixedStep(float dt) override;

    physics::PhysicsWorld& world() { return world_; }
    Collider* ColliderOf(uint64_t userValue) const;

private:
    struct Contact {
        uint64_t a;
        uint64_t b;
        physics::ContactKind kind;
        bool operator==(const Contact&) const = default;
    };
    struct ContactHash {
        size_t operator()(const Contact& c) const {
            return std::hash<uint64_t>()(c.a * 0x9E3779B97F4A7C15ull ^ (c.b << 2) ^
                                         static_cast<uint64_t>(c.kind));
        }
    };
    void Deliver(physics::ContactPhase phase, physics::ContactKind kind, Collider& self,
                 Collider& other);
    void EndContactsOf(uint64_t id);
    // The live collider behind an event's shape, if it is still the one the event names.
    Collider* ColliderOfShape(physics::ShapeId shape, uint64_t userValue) const;
    static const std::shared_ptr<const ContactReceivers>& ReceiversOf(Collider& collider);
    // Whether the collider of either shape has a receiver for `call`.
    bool AnyoneHears(physics::ShapeId a, physics::ShapeId b, uint32_t call);
    void SetShapeCalls(Collider& collider);

    physics::PhysicsWorld world_;
    std::unordered_map<uint64_t, Ref<Collider>> colliders_;
    std::vector<Ref<Collider>> byShape_;  // by shape index
    // By shape index, the calls the collider's receivers override: a flat copy, so that
    // resting pairs are passed over without touching their colliders.
    std::vector<uint32_t> shapeCalls_;
    uint64_t shapeCallsEpoch_ = ~0ull;
    std::unordered_set<Contact, ContactHash> contacts_;  // delivered and not yet ended
    uint64_t nextId_ = 1;
    uint64_t syncedEpoch_ = ~0ull;
    uint64_t registrations_ = 0;
    uint64_t syncedRegistrations_ = 0;
    uint32_t nextBody_ = 1;
    std::unordered_map<const Rigidbody*, uint32_t> bodies_;
};

}  // namespace engine
