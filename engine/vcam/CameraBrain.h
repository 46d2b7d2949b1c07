// The virtual-camera layer: virtual cameras describe views, a brain on the real camera shows
// one of them and blends between them.
//
// Rules:
// - Candidates are the virtual cameras enabled and active in the hierarchy. The live camera is
//   the candidate with the highest priority; of equal priorities, the one that became a
//   candidate last (its latest OnEnable) wins. Priorities are read at every choice.
// - A change of live camera is blended with the brain's defaultBlend (style and time in
//   seconds); a Cut style or a time of 0 switches at once. On the frame of the change the old
//   view is still shown; each later frame advances the blend by the scaled delta, so a time
//   scale of 0 freezes it. The outgoing camera's view keeps moving while it is a candidate and
//   holds where it was once it is not.
// - A change during a blend starts the new blend from the pose being shown at that moment.
// - The first view a brain shows is cut to, as is every change before its first LateUpdate and
//   every change at a scene load: a scene starts on its camera rather than blending into it.
// - With no candidate the real camera stays where it was.
//
// When: the brain sets the real camera's pose and lens in LateUpdate (after Update, routines
// and tweens moved the virtual cameras, before rendering), so what reads the camera in the
// next frame's Update — a tap ray, a screen point — sees the frame that was drawn. It also
// shows the live view in its Start and when a scene has loaded, so that the first frame's
// taps and picture are right.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/vcam/BlendDefinition.h"
#include "engine/vcam/CameraBlend.h"
#include "engine/vcam/CameraState.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace engine::vcam {

class VirtualCamera;

class CameraBrain : public Behaviour {
public:
    BlendDefinition defaultBlend;

    // The live virtual camera as of the last update; null when none was a candidate.
    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    bool IsBlending() const { return blend_.has_value(); }
    const CameraState& ShownState() const { return shown_; }

    // Chooses the live camera, advances by `deltaTime` and sets the real camera. The frame loop
    // calls it; call it yourself only to see a change at once.
    void ManualUpdate(float deltaTime) { Evaluate(deltaTime, false); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(Scene& scene);
    void Evaluate(float deltaTime, bool cut);
    void Switch(VirtualCamera* next, bool cut);
    void Apply(const CameraState& state);
    Camera* Output();

    Ref<Camera> camera_;
    Ref<VirtualCamera> live_;
    std::vector<VirtualCamera*> cameras_;  // this frame's, kept for its storage
    std::optional<CameraBlend> blend_;
    CameraState shown_;
    bool showing_ = false;      // something has been shown
    bool lateUpdated_ = false;  // blends only after the first LateUpdate
    bool warnedNoCamera_ = false;
};

}  // namespace engine::vcam
