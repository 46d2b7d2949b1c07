/*
 * Polls for the release of button 0, casts through the pointer's position and hands the tap to the
 * object hit. A tap with no camera, no hit or no touchable ends without effect.
 */
#include "puzzle/InputController.h"

#include "engine/base/Log.h"
#include "engine/collision/Physics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "puzzle/ITouchable.h"

void InputController::Update() {
    if (gameObject()->runtime().input().GetMouseButtonUp(0)) FireRaycast();
}

void InputController::FireRaycast() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        if (!warnedNoCamera_)
            engine::Log::Error("InputController: there is no main camera, taps are ignored");
        // Limits the error to one log line for the life of this component.
        warnedNoCamera_ = true;
        return;
    }
    engine::Ray ray = camera->ScreenPointToRay(gameObject()->runtime().input().MousePosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, kRayDistance, static_cast<uint32_t>(layerMask))) return;
    engine::GameObject* hitObject = hit.collider->gameObject();
    ITouchable* touchable = nullptr;
    // ITouchable is not an engine component type, so each component is cast across to it; the
    // first match in component order takes the tap.
    for (const auto& component : hitObject->components()) {
        if ((touchable = dynamic_cast<ITouchable*>(component.get()))) break;
    }
    if (!touchable) return;
    engine::Log::Info("I'm looking at " + hitObject->name());
    touchable->OnTouch();
}
