/*
 * Joins a press and its release through one flag: the press sets it when no interface element is
 * under the pointer, and the release fires the tap and clears it. The tap goes to the first
 * component of the hit object that is an ITouchable. Update reads pick_ without a check, so Awake
 * has to have run first.
 */
#include "puzzle/InputController.h"

#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/collision/Picker.h"
#include "engine/collision/PressPick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "puzzle/ITouchable.h"

// Before any Update: the pick of the frame this joins in must already be made.
void InputController::Awake() {
    pick_ = &engine::PressPick::Of(gameObject()->runtime());
}

void InputController::Update() {
    const engine::Input& input = gameObject()->runtime().input();
    // A press and its release in one frame share the one position the frame has.
    if (input.GetMouseButtonDown(0)) pressOnBoard_ = !pick_->onScreen();
    if (!input.GetMouseButtonUp(0)) return;
    if (pressOnBoard_) FireRaycast();
    // Cleared so that a release without a press of its own taps nothing.
    pressOnBoard_ = false;
}

// Makes its own pick and leaves the press state alone.
engine::GameObject* InputController::BoardObjectAt(glm::vec2 screenPoint) const {
    return engine::Picker::At(gameObject()->runtime(), screenPoint,
                              static_cast<uint32_t>(layerMask), kRayDistance)
        .worldObject();
}

void InputController::FireRaycast() {
    if (!engine::Camera::main(gameObject()->runtime())) {
        if (!warnedNoCamera_)
            engine::Log::Error("InputController: there is no main camera, taps are ignored");
        // Logged once per controller, not at each tap.
        warnedNoCamera_ = true;
        return;
    }
    engine::GameObject* hitObject =
        pick_->On(static_cast<uint32_t>(layerMask), kRayDistance).worldObject();
    if (!hitObject) return;
    ITouchable* touchable = nullptr;
    for (const auto& component : hitObject->components()) {
        if ((touchable = dynamic_cast<ITouchable*>(component.get()))) break;
    }
    if (!touchable) return;
    engine::Log::Info("I'm looking at " + hitObject->name());
    touchable->OnTouch();
}
