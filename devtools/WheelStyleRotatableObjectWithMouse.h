// WheelStyleRotatableObjectWithMouse: turns its object like a wheel about a pivot, following
// the pointer's angle around the pivot on screen.
//
// While held the object hangs under the pivot (its parent at creation is the pivot,
// initialParent); otherwise under systemParent, keeping its world pose both ways. A press
// first turns the pivot to the pointer and only then picks the object up, so the object does
// not jump; a release leaves it at the angle reached. The pivot's angle about the world's z
// axis is the pointer's angle around it times rotateSpeed, less 90 degrees: with rotateSpeed 1
// its up axis points at the pointer. Without a camera of its own it takes the main camera
// (warned about); without either it does not turn.
#pragma once

#include "engine/collision/MouseEvents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class WheelStyleRotatableObjectWithMouse : public engine::Behaviour,
                                           public engine::MouseEventReceiver {
public:
    static constexpr const char* kNoCamera =
        "There is no camera assigned. The camera that tagged with 'MainCamera' will be assigned "
        "if it's possible.";

    engine::Ref<engine::Camera> gameCam;
    engine::Ref<engine::Transform> pivotParent;
    engine::Ref<engine::Transform> systemParent;
    float rotateSpeed = 1.0f;

    void Awake() override;
    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override { TurnPivot(); }
    void OnMouseUp() override;

    // The pivot's angle (degrees about z) for a pointer at `pointer` and the pivot at `pivot`
    // on screen.
    static float AngleFor(glm::vec2 pointer, glm::vec2 pivot, float rotateSpeed);

private:
    void TurnPivot();

    engine::Ref<engine::Transform> initialParent;
};
