#include "engine/collision/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

PhysicsSystem& PhysicsSystem::Current() {
    Runtime& runtime = Runtime::Current();
    if (auto* system = runtime.GetSystem<PhysicsSystem>()) return *system;
    return runtime.AddSystem<PhysicsSystem>();
}

Collider* PhysicsSystem::ColliderOf(uint64_t userValue) const {
    auto it = colliders_.find(userValue);
    return it == colliders_.end() ? nullptr : it->second.Get();
}

void PhysicsSystem::Register(Collider& collider) {
    if (!collider.shape_.IsNull()) return;
    physics::ShapeDef def;
    def.shape = collider.MakeShape();
    def.transform = collider.transform()->LocalToWorldMatrix();
    def.layer = collider.gameObject()->layer();
    def.isTrigger = collider.isTrigger;
    def.enabled = true;
    if (collider.id_ == 0) collider.id_ = nextId_++;
    def.userValue = collider.id_;
    if (Rigidbody* body = collider.attachedRigidbody()) {
        def.hasRigidBody = true;
        auto [it, added] = bodies_.try_emplace(body, nextBody_);
        if (added) ++nextBody_;
        def.bodyId = it->second;
    }
    collider.shape_ = world_.AddShape(def);
    ++registrations_;
    collider.syncedVersion_ = collider.transform()->Version();
    colliders_[collider.id_] = Ref<Collider>(&collider);
}

void PhysicsSystem::Unregister(Collider& collider) {
    if (collider.shape_.IsNull()) return;
    EndContactsOf(collider.id_);
    world_.RemoveShape(collider.shape_);
    collider.shape_ = {};
    colliders_.erase(collider.id_);
}

void PhysicsSystem::SyncTransforms() {
    // Rows of ray checks run back to back with nothing moving in between.
    if (Transform::ChangeEpoch() == syncedEpoch_ && registrations_ == syncedRegistrations_) return;
    syncedEpoch_ = Transform::ChangeEpoch();
    syncedRegistrations_ = registrations_;
    for (auto& [id, ref] : colliders_) {
        Collider* c = ref.Get();
        if (!c) continue;
        uint32_t version = c->transform()->Version();
        if (version == c->syncedVersion_) continue;
        world_.SetTransform(c->shape_, c->transform()->LocalToWorldMatrix());
        c->syncedVersion_ = version;
    }
}

void PhysicsSystem::Deliver(physics::ContactPhase phase, physics::ContactKind kind, Collider& self,
                            Collider& other) {
    using physics::ContactKind;
    using physics::ContactPhase;
    GameObject* receivers[2] = {self.gameObject(), nullptr};
    if (Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != self.gameObject())
        receivers[1] = body->gameObject();
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = other.gameObject();
    Collision2D collision2D;
    static_cast<Collision&>(collision2D) = collision;
    for (GameObject* receiver : receivers) {
        if (!receiver) continue;
        Ref<GameObject> alive(receiver);
        Ref<Collider> otherAlive(&other);
        // Indexes: a contact call may add components.
        for (size_t i = 0; i < receiver->components().size(); ++i) {
            if (!alive || !otherAlive) return;
            auto* b = dynamic_cast<Behaviour*>(receiver->components()[i].get());
            if (!b || b->IsDestroyed()) continue;
            switch (kind) {
                case ContactKind::Trigger:
                    if (phase == ContactPhase::Enter) b->OnTriggerEnter(other);
                    if (phase == ContactPhase::Stay) b->OnTriggerStay(other);
                    if (phase == ContactPhase::Exit) b->OnTriggerExit(other);
                    break;
                case ContactKind::Collision:
                    if (phase == ContactPhase::Enter) b->OnCollisionEnter(collision);
                    if (phase == ContactPhase::Stay) b->OnCollisionStay(collision);
                    if (phase == ContactPhase::Exit) b->OnCollisionExit(collision);
                    break;
                case ContactKind::Collision2D:
                    if (phase == ContactPhase::Enter) b->OnCollisionEnter2D(collision2D);
                    if (phase == ContactPhase::Stay) b->OnCollisionStay2D(collision2D);
                    if (phase == ContactPhase::Exit) b->OnCollisionExit2D(collision2D);
                    break;
                case ContactKind::Trigger2D:
                    break;  // 2D triggers are not used
            }
        }
    }
}

void PhysicsSystem::EndContactsOf(uint64_t id) {
    std::vector<Contact> ending;
    for (const Contact& c : contacts_)
        if (c.a == id || c.b == id) ending.push_back(c);
    for (const Contact& c : ending)
        contacts_.erase(c);
    for (const Contact& c : ending) {
        Collider* a = ColliderOf(c.a);
        Collider* b = ColliderOf(c.b);
        if (!a || !b) continue;
        Deliver(physics::ContactPhase::Exit, c.kind, *a, *b);
        Deliver(physics::ContactPhase::Exit, c.kind, *b, *a);
    }
}

void PhysicsSystem::FixedStep(float) {
    SyncTransforms();
    world_.Step();
    // A copy into a kept buffer: contact calls may add or remove colliders.
    events_ = world_.GetContactEvents();
    for (const physics::ContactEvent& e : events_) {
        Contact key{e.userValueA, e.userValueB, e.kind};
        if (e.phase == physics::ContactPhase::Exit) {
            if (contacts_.erase(key) == 0) continue;  // already ended when a collider left
        } else if (e.phase == physics::ContactPhase::Enter) {
            contacts_.insert(key);
        } else if (!contacts_.count(key)) {
            continue;
        }
        Collider* a = ColliderOf(e.userValueA);
        Collider* b = ColliderOf(e.userValueB);
        if (!a || !b) continue;
        Deliver(e.phase, e.kind, *a, *b);
        if (ColliderOf(e.userValueA) && ColliderOf(e.userValueB)) Deliver(e.phase, e.kind, *b, *a);
    }
}

}  // namespace engine
