// ScreenLayer: what is drawn over the 3D world and takes presses before it (the interface, the
// debug console). A runtime system that is one is asked first by the Picker.
#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace engine {

class Component;

// The element that takes a press: its component where it is one, and a name for messages.
struct ScreenHit {
    Component* component = nullptr;
    std::string name;
};

class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    // A layer of a higher order is drawn, and so picked, above those of a lower one.
    virtual int ScreenOrder() const = 0;
    // The top-most element of this layer under the point (origin bottom left) that takes
    // presses there; false where a press goes through.
    virtual bool PressTargetAt(glm::vec2 screenPoint, ScreenHit& hit) = 0;
};

}  // namespace engine
