/*
 * Overwrites the object's local rotation on each update; without a target the object keeps its
 * own.
 */
#include "devtools/SmoothRotationTracker.h"

#include "engine/core/Transform.h"

void SmoothRotationTracker::Update() {
    if (const engine::Transform* t = target.Get())
        transform()->SetLocalRotation(t->localRotation());
}
