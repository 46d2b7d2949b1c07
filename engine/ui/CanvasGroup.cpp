/*
 * Folds the groups from an object up to its root into one value, starting from 1 or true, so an
 * object under no group is opaque, interactable and blocks raycasts.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            // A disabled group is skipped, so its alpha of 0 hides nothing.
            if (group && !group->IsDestroyed() && group->enabled()) visit(*group);
        }
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25; the product is not clamped.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
