// ScreenPin: keeps a UI element over a point of the 3D world, for markers that point at
// something on the board (the first level's tap hand).
//
// Each LateUpdate, after the board and the camera have moved, the element's pivot goes to the
// main camera's screen point for the target, moved by `offset` canvas units (so a gap authored
// at the reference resolution keeps its share of the screen). World positions of UI objects
// are screen pixels, so the projection is the position. The graphic (the element's own when
// none is set) draws only while the target's object is active in the hierarchy and in front
// of the camera; the element's object stays active, so whatever animates it keeps its place.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
class Transform;
}  // namespace engine

class ScreenPin : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Graphic> graphic;
    glm::vec2 offset{0.0f};  // canvas units, from the target's screen point

    void LateUpdate() override;

private:
    engine::Graphic* Shown() const;
    bool Place();
};
