/*
 * Hides all four arrows in Awake, then shows the one chosen by the tile's slide direction. The
 * choice is made once and does not follow later changes.
 */
#include "puzzle/RayDirectionActivator.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "puzzle/TileController.h"

namespace {

// Markers are optional: an unset one is skipped.
void SetActive(const engine::Ref<engine::GameObject>& marker, bool active) {
    if (marker) marker->SetActive(active);
}

}  // namespace

void RayDirectionActivator::Awake() {
    _tileController = GetComponent<TileController>();
    for (auto* marker :
         {&_rayDirectionUp, &_rayDirectionDown, &_rayDirectionLeft, &_rayDirectionRight})
        SetActive(*marker, false);
    // The arrows are already hidden here, so an object without a tile shows none.
    if (!_tileController) return;
    using D = FrontChecker::DirectionEnum;
    switch (_tileController->MoveDirection()) {
        // Six directions share four arrows: Backward uses the up arrow and Forward the down arrow.
        case D::Up:
        case D::Backward:
            SetActive(_rayDirectionUp, true);
            break;
        case D::Down:
        case D::Forward:
            SetActive(_rayDirectionDown, true);
            break;
        case D::Left:
            SetActive(_rayDirectionLeft, true);
            break;
        case D::Right:
            SetActive(_rayDirectionRight, true);
            break;
        default:
            throw std::out_of_range("RayDirectionActivator: direction outside DirectionEnum");
    }
}
