#include "puzzle/RayDirectionActivator.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "puzzle/TileController.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& marker, bool active) {
    if (marker) marker->SetActive(active);
}

}  // namespace

void RayDirectionActivator::Awake() {
    tileController_ = GetComponent<TileController>();
    for (auto* marker :
         {&rayDirectionUp_, &rayDirectionDown_, &rayDirectionLeft_, &rayDirectionRight_})
        SetActive(*marker, false);
    if (!tileController_) return;
    using D = FrontChecker::DirectionEnum;
    switch (tileController_->MoveDirection()) {
        case D::Up:
        case D::Backward:
            SetActive(rayDirectionUp_, true);
            break;
        case D::Down:
        case D::Forward:
            SetActive(rayDirectionDown_, true);
            break;
        case D::Left:
            SetActive(rayDirectionLeft_, true);
            break;
        case D::Right:
            SetActive(rayDirectionRight_, true);
            break;
        default:
            throw std::out_of_range("RayDirectionActivator: direction outside DirectionEnum");
    }
}
