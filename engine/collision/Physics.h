// Physics: ray casts against the colliders of a runtime, and contact payloads.
//
// Triggers are hit by ray casts unless the caller says otherwise (queriesHitTriggers
// is true by default, as in mainstream engines). The default mask leaves out the
// "Ignore Raycast" layer. A ray that starts inside a collider does not report it.
#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/collision/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Runtime;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The other side of a solid contact.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the other collider's object
};

class Collision2D : public Collision {};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static inline bool queriesHitTriggers = true;

    // Each query casts against the colliders of `runtime`; a component passes its own. The
    // forms without one cast in the current runtime, for the program's composition root and
    // tests.
    static bool Raycast(Runtime& runtime, const Ray& ray, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        uint32_t layerMask = physics::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = physics::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hit of every ray, each as Raycast gives it, cast together against the
    // colliders: hits[i] answers rays[i], empty where Raycast is false (`hits` is at least as
    // long as `rays`).
    static void RaycastBatch(Runtime& runtime, std::span<const Ray> rays,
                             std::span<std::optional<RaycastHit>> hits,
                             float maxDistance = kInfinity,
                             uint32_t layerMask = physics::kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static void RaycastBatch(std::span<const Ray> rays, std::span<std::optional<RaycastHit>> hits,
                             float maxDistance = kInfinity,
                             uint32_t layerMask = physics::kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        Runtime& runtime, const Ray& ray, float maxDistance = kInfinity,
        uint32_t layerMask = physics::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity,
        uint32_t layerMask = physics::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
