// CameraBlend: a blend in progress from an outgoing state to the live virtual camera.
//
// The outgoing side is either a camera (its state keeps being read while it stays a candidate,
// and is held where it was once it stops being one) or a frozen pose, which is what an
// interrupted blend leaves: the new blend starts from the pose that was on screen.
#pragma once

#include "engine/core/Ref.h"
#include "engine/vcam/BlendDefinition.h"
#include "engine/vcam/CameraState.h"

namespace engine::vcam {

class VirtualCamera;

class CameraBlend {
public:
    CameraBlend(const CameraState& from, Ref<VirtualCamera> fromCamera, BlendDefinition blend);

    void Advance(float deltaTime) { elapsed_ += deltaTime; }
    bool Finished() const { return elapsed_ >= definition_.time; }
    float Weight() const;
    // The state to show, blending toward `to`.
    CameraState Evaluate(const CameraState& to);

private:
    CameraState from_;
    Ref<VirtualCamera> fromCamera_;
    BlendDefinition definition_;
    float elapsed_ = 0.0f;
};

}  // namespace engine::vcam
