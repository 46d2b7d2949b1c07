/*
 * Keeps a collider registered with its runtime's PhysicsSystem while it is enabled, and caches the
 * body it belongs to.
 */
#include "engine/collision/Collider.h"

#include "engine/collision/PhysicsSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    uint64_t epoch = gameObject()->runtime().HierarchyEpoch();
    // A null result is cached too; the initial ~0 epoch forces the first lookup.
    if (bodyEpoch_ != epoch) {
        body_ = gameObject()->GetComponentInParent<Rigidbody>();
        bodyEpoch_ = epoch;
    }
    return body_;
}

void Collider::OnEnable() {
    PhysicsSystem::Of(gameObject()->runtime()).Register(*this);
}

void Collider::OnDisable() {
    PhysicsSystem::Of(gameObject()->runtime()).Unregister(*this);
}

void Collider::Refresh() {
    // A disabled collider is registered afresh by OnEnable, so nothing is due here.
    if (!isActiveAndEnabled()) return;
    PhysicsSystem& system = PhysicsSystem::Of(gameObject()->runtime());
    system.Unregister(*this);
    system.Register(*this);
}

}  // namespace engine
