/*
 * Fixes one world direction from the object's axes, then casts the rays and passes each tile found
 * to OnHitEvent. Start must set the direction before the casts, because CheckFront only reads it.
 * All of this happens once, so tiles that move into the way later are not reported.
 */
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
    // The count starts at 1, so _rayMainOffset itself is not an origin: with a step of (0, 0, 1)
    // and five rays, the origins lie 1 to 5 units past it.
    for (int k = 1; k <= numberOfRays; ++k) {
        glm::vec3 origin =
            transform()->TransformPoint(_rayMainOffset + static_cast<float>(k) * _rayOffset);
        engine::Ray ray{origin, _rayDirection};
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(ray, hit, rayDistance, static_cast<uint32_t>(_layerMask))) {
            // The collider may sit on a child of the tile, hence the search through parents.
            if (auto* tile =
                    hit.transform()->gameObject()->GetComponentInParent<TileController>()) {
                OnHitEvent.Invoke(tile);
            }
        }
        _ray = ray;
    }
}
