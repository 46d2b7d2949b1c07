/*
 * Hides all four markers at Awake, then shows the one picked by the arrow of the tile on the same
 * object; with no tile there, all stay hidden.
 */
#include "puzzle/RayDirectionActivator.h"

#include "engine/core/GameObject.h"
#include "puzzle/Direction.h"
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
    // The markers in the order of the arrows' enum values: up, down, left, right.
    const engine::Ref<engine::GameObject>* markers[] = {&rayDirectionUp_, &rayDirectionDown_,
                                                        &rayDirectionLeft_, &rayDirectionRight_};
    // Arrow() gives one of the values 0 to 3, so the index stays inside the array: Forward (4)
    // becomes Down, marker 1.
    SetActive(*markers[static_cast<size_t>(Direction(tileController_->MoveDirection()).Arrow())],
              true);
}
