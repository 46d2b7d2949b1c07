#include "engine/collision/Physics.h"

#include "engine/collision/PhysicsSystem.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

physics::QueryTriggers TriggersOf(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) {
        return Physics::queriesHitTriggers ? physics::QueryTriggers::Collide
                                           : physics::QueryTriggers::Ignore;
    }
    return q == QueryTriggerInteraction::Collide ? physics::QueryTriggers::Collide
                                                 : physics::QueryTriggers::Ignore;
}

}  // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (rigidbody) return rigidbody->transform();
    return collider ? collider->transform() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsSystem& system = PhysicsSystem::Current();
    system.SyncTransforms();
    auto found = system.world().Raycast({ray.origin, ray.direction}, maxDistance, layerMask,
                                        TriggersOf(triggers));
    if (!found) return false;
    hit = *found;
    return system.ResolveHit(hit);
}

void Physics::RaycastBatch(std::span<const Ray> rays, std::span<std::optional<RaycastHit>> hits,
                           float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    PhysicsSystem::Current().RaycastBatch(rays, hits, maxDistance, layerMask, TriggersOf(triggers));
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsSystem& system = PhysicsSystem::Current();
    system.SyncTransforms();
    std::vector<RaycastHit> hits;
    system.world().RaycastAll({ray.origin, ray.direction}, hits, maxDistance, layerMask,
                              TriggersOf(triggers));
    std::erase_if(hits, [&](RaycastHit& hit) { return !system.ResolveHit(hit); });
    return hits;
}

}  // namespace engine
