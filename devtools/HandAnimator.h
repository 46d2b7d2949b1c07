// HandAnimator: the cartoon hand's two poses, at rest and pressed, switched by the bool
// parameter "isClicked" and blended over blendSeconds of real time, so a paused game still
// shows the press. The pressed pose scales the target down and tips it to the left.
//
// Parameters are set by name or by their hashed id (StringToHash), as animators take them;
// this one knows only "isClicked".
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class HandAnimator : public engine::Behaviour {
public:
    static constexpr std::string_view kIsClicked = "isClicked";

    engine::Ref<engine::Transform> target;
    float pressedScale = 0.85f;
    float pressedAngle = 12.0f;  // degrees, counter-clockwise on screen
    float blendSeconds = 0.08f;

    static int StringToHash(std::string_view name);
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    // 0 at rest, 1 pressed.
    float pressWeight() const { return weight_; }

    void Update() override;

private:
    bool clicked_ = false;
    float weight_ = 0.0f;
};
