#include "engine/collision/Collider.h"

#include "engine/collision/PhysicsSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject()->GetComponentInParent<Rigidbody>();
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
    system.Unregister(*this);
    system.Register(*this);
}

}  // namespace engine
