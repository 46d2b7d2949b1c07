/*
 * Decides what a screen point lands on: the screen layers are asked first, and the main camera's
 * ray is cast only if none takes the press.
 */
#include "engine/collision/Picker.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"

namespace engine {

bool Picker::ScreenAt(Runtime& runtime, glm::vec2 screenPoint, ScreenHit& hit) {
    std::vector<ScreenLayer*> layers = runtime.GetSystems<ScreenLayer>();
    // Highest order first; layers of equal order keep the sequence in which the runtime lists
    // them.
    std::stable_sort(layers.begin(), layers.end(), [](const ScreenLayer* a, const ScreenLayer* b) {
        return a->ScreenOrder() > b->ScreenOrder();
    });
    for (ScreenLayer* layer : layers)
        if (layer->PressTargetAt(screenPoint, hit)) return true;
    return false;
}

Pick Picker::At(Runtime& runtime, glm::vec2 screenPoint, uint32_t layerMask, float maxDistance) {
    Pick pick;
    pick.onScreen = ScreenAt(runtime, screenPoint, pick.screen);
    if (pick.onScreen) return pick;
    const Camera* camera = Camera::main(runtime);
    if (!camera) return pick;
    RaycastHit hit;
    // The hit is copied into the pick only on success, so onWorld() stays false after a miss.
    if (Physics::Raycast(runtime, camera->ScreenPointToRay(screenPoint), hit, maxDistance,
                         layerMask))
        pick.world = hit;
    return pick;
}

}  // namespace engine
