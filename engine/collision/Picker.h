// Picker: what a press at a screen point lands on. The frame's press (PressPick, which the
// game's taps and the mouse-event calls read) and the autoplay's look ahead both ask it, so a
// finger, a script and the autoplay are judged by one rule:
// the top-most element of the screen layers (the interface, the debug console) that takes
// presses there, and only where there is none, the nearest collider the main camera's ray
// through the point meets on the given layers. A screen layer's own rule says what takes a
// press (UiSystem: a visible raycast target).
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/collision/Physics.h"
#include "engine/collision/ScreenLayer.h"

namespace engine {

class Runtime;

struct Pick {
    bool onScreen = false;  // a screen layer took the press
    ScreenHit screen;
    RaycastHit world;  // its collider is set when the world took it
    bool onWorld() const { return world.collider != nullptr; }
    GameObject* worldObject() const { return onWorld() ? world.gameObject() : nullptr; }
};

class Picker {
public:
    static Pick At(Runtime& runtime, glm::vec2 screenPoint,
                   uint32_t layerMask = physics::kDefaultRaycastLayers,
                   float maxDistance = Physics::kInfinity);
    // The screen layers alone: whether one takes a press at the point, and what does.
    static bool ScreenAt(Runtime& runtime, glm::vec2 screenPoint, ScreenHit& hit);
};

}  // namespace engine
