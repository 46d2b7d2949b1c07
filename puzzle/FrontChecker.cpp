#include "puzzle/FrontChecker.h"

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
    for (int k = 1; k <= numberOfRays; ++k) {
        glm::vec3 origin =
            transform()->TransformPoint(rayMainOffset_ + static_cast<float>(k) * rayOffset_);
        engine::Ray ray{origin, rayDirection_};
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(ray, hit, rayDistance, static_cast<uint32_t>(layerMask_))) {
            if (auto* tile =
                    hit.transform()->gameObject()->GetComponentInParent<TileController>()) {
                onHitEvent.Invoke(tile);
            }
        }
        ray_ = ray;
    }
}
