// PhysicsSystem: keeps the physics world in step with the colliders of a runtime.
//
// In each fixed step it copies moved transforms into the world, runs the world's
// contact step and delivers the contact calls to the behaviours on both objects
// (and on the objects of their rigid bodies, when those differ) whose class overrides
// the call, disabled behaviours included, as engines do. Ray casts first copy moved
// transforms, so they always see where objects are now.
//
// A continuing contact nobody listens to costs nothing: the world is told per shape which
// Stay calls its receivers override (found once per hierarchy change, ContactReceivers.h) and
// reports Stay only for pairs where one side listens. The delivered contacts are indexed by
// collider, so a collider that leaves ends its own contacts without a walk over all of them.
// The transform sweep reads one flat list, so a frame where something else moved costs
// little more than a version compare per collider.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/BlockAllocator.h"
#include "engine/collision/ContactReceivers.h"
#include "engine/collision/Physics.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsSystem : public RuntimeSystem {
public:
    explicit PhysicsSystem(Runtime& runtime) : runtime_(runtime) {}
    // The runtime's system, added on first use; a collider passes its object's runtime.
    static PhysicsSystem& Of(Runtime& runtime);
    // The current runtime's: for the program's composition root and tests.
    static PhysicsSystem& Current();

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void SyncTransforms();
    void FixedStep(float dt) override;

    physics::PhysicsWorld& world() { return world_; }
    // Casts a batch of rays through the world; the rays are copied into a list kept here.
    void RaycastBatch(std::span<const Ray> rays, std::span<std::optional<RaycastHit>> hits,
                      float maxDistance, uint32_t layerMask, physics::QueryTriggers triggers);
    Collider* ColliderOf(uint64_t userValue) const;
    // Adds the collider behind a world hit's shape, and its rigid body; false when the
    // collider has gone.
    bool ResolveHit(RaycastHit& hit) const;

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
    // The registered collider of an event's id, found through its shape when it can be.
    Collider* EventCollider(physics::ShapeId shape, uint64_t userValue) const;
    const std::shared_ptr<const ContactReceivers>& ReceiversOf(Collider& collider);
    // Tells the world again which shapes listen to stays, if the hierarchy changed.
    void RefreshStayListeners();
    void AddContact(const Contact& contact);
    bool EraseContact(const Contact& contact);

    Runtime& runtime_;
    physics::PhysicsWorld world_;
    std::vector<physics::Ray> batchRays_;
    // The tables below grow by thousands of entries on a new board's first step: their
    // entries come from the objects' block allocator.
    template <class K, class V>
    using PooledMap = std::unordered_map<K, V, std::hash<K>, std::equal_to<K>,
                                         ObjectBlockAllocator<std::pair<const K, V>>>;
    using ContactList = std::vector<Contact, ObjectBlockAllocator<Contact>>;
    static constexpr size_t kContactsExpected = 4;  // per collider, on a board
    PooledMap<uint64_t, Ref<Collider>> colliders_;
    std::vector<Ref<Collider>> byShape_;  // by shape index
    uint64_t stayListenersEpoch_ = ~0ull;
    struct LastReceivers {
        GameObject* objects[2] = {};
        uint64_t epoch = ~0ull;
        std::shared_ptr<const ContactReceivers> found;
    } lastReceivers_;  // the receivers found last, for the next collider on the same objects
    // Delivered and not yet ended.
    std::unordered_set<Contact, ContactHash, std::equal_to<Contact>, ObjectBlockAllocator<Contact>>
        contacts_;
    // The same contacts by collider id, in the order they began.
    PooledMap<uint64_t, ContactList> contactsOf_;
    uint64_t nextId_ = 1;
    uint64_t syncedEpoch_ = ~0ull;
    uint64_t registrations_ = 0;  // registrations and unregistrations so far
    uint64_t syncedRegistrations_ = 0;
    // What the transform sweep walks: the registered colliders in shape order, each with its
    // transform and the version last copied, made again when the set of colliders changes.
    struct Synced {
        Collider* collider;
        Transform* transform;
        uint32_t version;
    };
    std::vector<Synced> synced_;
    uint64_t syncedListRegistrations_ = ~0ull;
    uint32_t nextBody_ = 1;
    PooledMap<const Rigidbody*, uint32_t> bodies_;
};

}  // namespace engine
