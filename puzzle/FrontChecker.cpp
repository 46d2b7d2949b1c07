#include "puzzle/FrontChecker.h"

#include <optional>
#include <stdexcept>
#include <vector>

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
    // Cast as one batch: a checker's rays run side by side through the same branches.
    std::vector<engine::Ray> rays;
    for (int k = 1; k <= numberOfRays; ++k) {
        glm::vec3 origin =
            transform()->TransformPoint(_rayMainOffset + static_cast<float>(k) * _rayOffset);
        rays.push_back({origin, _rayDirection});
    }
    std::vector<std::optional<engine::RaycastHit>> hits;
    engine::Physics::RaycastBatch(rays, hits, rayDistance, static_cast<uint32_t>(_layerMask));
    for (size_t k = 0; k < rays.size(); ++k) {
        if (hits[k]) {
            if (auto* tile =
                    hits[k]->transform()->gameObject()->GetComponentInParent<TileController>()) {
                OnHitEvent.Invoke(tile);
            }
        }
        _ray = rays[k];
    }
}
