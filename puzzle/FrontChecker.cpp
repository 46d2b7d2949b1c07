/*
 * Turns the authored direction into one world-space vector, then casts the rays in batches and
 * hands on the tile found above each collider hit. Both steps run once, in this order, because the
 * cast reads the vector the first step stores.
 */
#include "puzzle/FrontChecker.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <stdexcept>

#include "engine/collision/Physics.h"
#include "engine/core/GameObject.h"
#include "puzzle/TileController.h"

void FrontChecker::Start() {
    SetRayDirection();
    CheckFront();
}

void FrontChecker::SetRayDirection() {
    const Direction d = Direction(direction).Mirrored();
    rayDirection_ = d.Sign() * transform()->TransformDirection(d.Axis());
}

void FrontChecker::CheckFront() {
    // Cast in batches: a checker's rays run side by side through the same branches.
    constexpr int kBatch = 8;
    std::array<engine::Ray, kBatch> rays;
    std::array<std::optional<engine::RaycastHit>, kBatch> hits;
    for (int first = 1; first <= numberOfRays; first += kBatch) {
        // With 10 rays the batches start at 1 and 9 and hold 8 and 2 rays.
        int count = std::min(kBatch, numberOfRays - first + 1);
        for (int i = 0; i < count; ++i) {
            glm::vec3 origin = transform()->TransformPoint(
                rayMainOffset_ + static_cast<float>(first + i) * rayOffset_);
            rays[i] = {origin, rayDirection_};
        }
        engine::Physics::RaycastBatch(gameObject()->runtime(), std::span(rays.data(), count), hits,
                                      rayDistance, static_cast<uint32_t>(layerMask_));
        for (int i = 0; i < count; ++i) {
            if (hits[i]) {
                // The collider may sit on a child of the tile; a hit with no tile above it is
                // dropped.
                if (auto* tile =
                        hits[i]->transform()->gameObject()->GetComponentInParent<TileController>())
                    onHitEvent.Invoke(tile);
            }
            ray_ = rays[i];
        }
    }
}
