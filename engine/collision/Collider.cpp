/*
 * Enters and leaves the physics world as the collider is enabled and disabled, and caches its
 * rigid body per hierarchy epoch.
 */
#include "engine/collision/Collider.h"

#include "engine/collision/PhysicsSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    uint64_t epoch = gameObject()->runtime().HierarchyEpoch();
    // A cached null is valid too, so a collider without a body doesn't search its ancestors again.
    if (bodyEpoch_ != epoch) {
        body_ = gameObject()->GetComponentInParent<Rigidbody>();
        bodyEpoch_ = epoch;
    }
    return body_;
}

void Collider::OnEnable() {
    PhysicsSystem::Current().Register(*this);
}

void Collider::OnDisable() {
    PhysicsSystem::Current().Unregister(*this);
}

void Collider::Refresh() {
    if (!isActiveAndEnabled()) return;
    PhysicsSystem& system = PhysicsSystem::Current();
    // Register ignores a collider that still has a shape, so the old one must go first.
    system.Unregister(*this);
    system.Register(*this);
}

}  // namespace engine
