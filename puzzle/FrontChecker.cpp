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
    engine::Transform* t = transform();
    switch (direction) {
        case DirectionEnum::Up:
            _rayDirection = t->up();
            break;
        case DirectionEnum::Down:
            _rayDirection = -t->up();
            break;
        case DirectionEnum::Left:
            _rayDirection = t->right();
            break;
        case DirectionEnum::Right:
            _rayDirection = -t->right();
            break;
        case DirectionEnum::Forward:
            _rayDirection = t->forward();
            break;
        case DirectionEnum::Backward:
            _rayDirection = -t->forward();
            break;
        default:
            throw std::out_of_range("FrontChecker: direction outside DirectionEnum");
    }
}

void FrontChecker::CheckFront() {
    // Cast in batches: a checker's rays run side by side through the same branches.
    constexpr int kBatch = 8;
    std::array<engine::Ray, kBatch> rays;
    std::array<std::optional<engine::RaycastHit>, kBatch> hits;
    for (int first = 1; first <= numberOfRays; first += kBatch) {
        int count = std::min(kBatch, numberOfRays - first + 1);
        for (int i = 0; i < count; ++i) {
            glm::vec3 origin = transform()->TransformPoint(
                _rayMainOffset + static_cast<float>(first + i) * _rayOffset);
            rays[i] = {origin, _rayDirection};
        }
        engine::Physics::RaycastBatch(std::span(rays.data(), count), hits, rayDistance,
                                      static_cast<uint32_t>(_layerMask));
        for (int i = 0; i < count; ++i) {
            if (hits[i]) {
                if (auto* tile =
                        hits[i]->transform()->gameObject()->GetComponentInParent<TileController>())
                    OnHitEvent.Invoke(tile);
            }
            _ray = rays[i];
        }
    }
}
