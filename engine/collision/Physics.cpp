/*
 * Answers ray casts in engine terms: it brings the physics world up to date with the transforms,
 * queries it, and translates raw hits back into colliders and bodies.
 */
#include "engine/collision/Physics.h"

#include "engine/collision/PhysicsSystem.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Reduces the three-way choice to the world's two; UseGlobal reads queriesHitTriggers at the time
// of the query, so a change applies from the next cast.
physics::QueryTriggers Resolve(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) {
        return Physics::queriesHitTriggers ? physics::QueryTriggers::Collide
                                           : physics::QueryTriggers::Ignore;
    }
    return q == QueryTriggerInteraction::Collide ? physics::QueryTriggers::Collide
                                                 : physics::QueryTriggers::Ignore;
}

RaycastHit Convert(const PhysicsSystem& system, const physics::RaycastHit& h) {
    RaycastHit hit;
    // The world knows colliders by id alone; an id that is no longer registered gives null, and
    // callers treat such a hit as none.
    hit.collider = system.ColliderOf(h.userValue);
    hit.rigidbody = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    return hit;
}

}  // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    // For a collider on a child of a body, this is the body's transform while gameObject() is
    // still the child.
    if (rigidbody) return rigidbody->transform();
    return collider ? collider->transform() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsSystem& system = PhysicsSystem::Current();
    // Objects moved since the last step would otherwise be hit at their old places.
    system.SyncTransforms();
    auto found = system.world().Raycast({ray.origin, ray.direction}, maxDistance, layerMask,
                                        Resolve(triggers));
    if (!found) return false;
    // `hit` is left untouched when the ray meets nothing, so callers should go by the return
    // value.
    hit = Convert(system, *found);
    return hit.collider != nullptr;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsSystem& system = PhysicsSystem::Current();
    system.SyncTransforms();
    std::vector<physics::RaycastHit> raw;
    system.world().RaycastAll({ray.origin, ray.direction}, raw, maxDistance, layerMask,
                              Resolve(triggers));
    std::vector<RaycastHit> hits;
    for (const auto& h : raw) {
        RaycastHit hit = Convert(system, h);
        if (hit.collider) hits.push_back(hit);
    }
    return hits;
}

}  // namespace engine
