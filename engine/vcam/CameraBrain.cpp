/*
 * Each frame updates the enabled virtual cameras, asks the registry which one is live, and writes
 * its state, or a blend toward it, to the real Camera. Waking, starting and loading a scene
 * evaluate with zero time and a cut, so the view starts in place. The last state applied is kept,
 * because the next blend starts from it.
 */
#include "engine/vcam/CameraBrain.h"

#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraRegistry.h"

namespace engine::vcam {

void CameraBrain::Awake() {
    gameObject()->runtime().scenes().sceneLoaded.AddListener(this, &CameraBrain::OnSceneLoaded);
    Evaluate(0.0f, true);
}

void CameraBrain::Start() {
    Evaluate(0.0f, true);
}

void CameraBrain::LateUpdate() {
    // The first late update also cuts, so a live camera that changes during startup causes no
    // blend.
    Evaluate(gameObject()->runtime().time().deltaTime, !lateUpdated_);
    lateUpdated_ = true;
}

void CameraBrain::OnDestroy() {
    gameObject()->runtime().scenes().sceneLoaded.RemoveListener(this, &CameraBrain::OnSceneLoaded);
}

void CameraBrain::OnSceneLoaded(Scene&) {
    if (isActiveAndEnabled()) Evaluate(0.0f, true);
}

void CameraBrain::Evaluate(float deltaTime, bool cut) {
    VirtualCameraRegistry& registry = VirtualCameraRegistry::Of(gameObject()->runtime());
    // A copy, as a camera's update may add or remove cameras; its storage stays ours.
    registry.Cameras(cameras_);
    for (VirtualCamera* camera : cameras_)
        if (camera->isActiveAndEnabled()) camera->UpdateState(deltaTime);
    // Asked only after the updates, which may have changed the set of cameras.
    VirtualCamera* next = registry.Live();
    bool changed = next != live_.Get();
    if (changed) Switch(next, cut);
    VirtualCamera* live = live_.Get();
    if (!live) return;
    // A blend begun in this call first shows its starting pose. At 0.5 s a frame, a 2 s blend ends
    // on the fourth frame after that.
    if (blend_ && !changed) blend_->Advance(deltaTime);
    if (blend_ && blend_->Finished()) blend_.reset();
    Apply(blend_ ? blend_->Evaluate(live->State()) : live->State());
}

void CameraBrain::Switch(VirtualCamera* next, bool cut) {
    Ref<VirtualCamera> previous = live_;
    live_ = next;
    // Until something has been shown there is no pose to blend from.
    if (!next || cut || !showing_ || defaultBlend.IsCut()) {
        blend_.reset();
        return;
    }
    // Mid-blend the view on screen is a mix: freeze it and start from there.
    Ref<VirtualCamera> fromCamera = blend_ ? Ref<VirtualCamera>() : previous;
    blend_.emplace(shown_, fromCamera, defaultBlend);
}

void CameraBrain::Apply(const CameraState& state) {
    // Recorded before the Camera is looked up, so blending carries on without one.
    shown_ = state;
    showing_ = true;
    Camera* camera = Output();
    if (!camera) return;
    camera->transform()->SetPosition(state.position);
    camera->transform()->SetRotation(state.rotation);
    camera->fieldOfView = state.lens.fieldOfView;
    camera->orthographicSize = state.lens.orthographicSize;
    camera->nearClipPlane = state.lens.nearClipPlane;
    camera->farClipPlane = state.lens.farClipPlane;
    camera->orthographic = state.lens.orthographic;
}

Camera* CameraBrain::Output() {
    // Looked up again while empty, so a Camera added later is picked up; the warning is given
    // once.
    if (!camera_.Get()) camera_ = GetComponent<Camera>();
    if (!camera_.Get() && !warnedNoCamera_) {
        Log::Warning("CameraBrain on '" + gameObject()->name() + "' has no Camera to drive");
        warnedNoCamera_ = true;
    }
    return camera_.Get();
}

}  // namespace engine::vcam
