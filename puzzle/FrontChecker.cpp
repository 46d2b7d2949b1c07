#include "puzzle/FrontChecker.h"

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
            rayDirection_ = t->up();
            break;
        case DirectionEnum::Down:
            rayDirection_ = -t->up();
            break;
        case DirectionEnum::Left:
            rayDirection_ = t->right();
            break;
        case DirectionEnum::Right:
            rayDirection_ = -t->right();
            break;
        case DirectionEnum::Forward:
            rayDirection_ = t->forward();
            break;
        case DirectionEnum::Backward:
            rayDirection_ = -t->forward();
            break;
        default:
            throw std::out_of_range("FrontChecker: direction outside DirectionEnum");
    }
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
