/*
 * Answers ray queries by handing them to the runtime's PhysicsSystem and turning world hits into
 * hits that name live colliders. A single ray and RaycastAll sync moved transforms here before
 * casting, while a batch leaves that to the system. The forms without a runtime forward to the
 * current one.
 */
#include "engine/collision/Physics.h"

#include "engine/collision/PhysicsSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// UseGlobal is settled at the time of the call, so a change to queriesHitTriggers applies from the
// next query on.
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

// With a rigid body this is the body's transform, while gameObject() stays the collider's own
// object. For a collider on a child of the body the two therefore differ.
Transform* RaycastHit::transform() const {
    if (rigidbody) return rigidbody->transform();
    return collider ? collider->transform() : nullptr;
}

bool Physics::Raycast(Runtime& runtime, const Ray& ray, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem& system = PhysicsSystem::Of(runtime);
    // Must come before the cast, or the ray would meet shapes where they stood at the last sync.
    system.SyncTransforms();
    auto found = system.world().Raycast({ray.origin, ray.direction}, maxDistance, layerMask,
                                        TriggersOf(triggers));
    if (!found) return false;
    // The caller's hit is overwritten before it is resolved, so its fields mean something only
    // when the result is true.
    hit = *found;
    return system.ResolveHit(hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(Runtime::Current(), ray, hit, maxDistance, layerMask, triggers);
}

void Physics::RaycastBatch(Runtime& runtime, std::span<const Ray> rays,
                           std::span<std::optional<RaycastHit>> hits, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem::Of(runtime).RaycastBatch(rays, hits, maxDistance, layerMask,
                                            TriggersOf(triggers));
}

void Physics::RaycastBatch(std::span<const Ray> rays, std::span<std::optional<RaycastHit>> hits,
                           float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    RaycastBatch(Runtime::Current(), rays, hits, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Runtime& runtime, const Ray& ray, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem& system = PhysicsSystem::Of(runtime);
    system.SyncTransforms();
    std::vector<RaycastHit> hits;
    system.world().RaycastAll({ray.origin, ray.direction}, hits, maxDistance, layerMask,
                              TriggersOf(triggers));
    // Resolving fills in collider and rigidbody in place, and the same pass drops hits whose
    // collider has gone. Three hits with one gone return two, in the order the world gave them.
    std::erase_if(hits, [&](RaycastHit& hit) { return !system.ResolveHit(hit); });
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(Runtime::Current(), ray, maxDistance, layerMask, triggers);
}

}  // namespace engine
