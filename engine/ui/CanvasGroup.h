// CanvasGroup: fades and locks a whole subtree of the UI at once (panel fades use its alpha).
//
// Alphas multiply down the hierarchy; a group that is not interactable, or blocks no raycasts,
// makes its whole subtree so.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The combined effect of the enabled groups on `object` and its ancestors.
    static float AlphaOf(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace engine
