/*
 * Turns a camera id into a change of view. A public transition call looks the id up first and,
 * when nothing is found, warns and leaves the scene as it is. Otherwise it applies the mode again
 * through SetMainCamera and hands over to one of the two CamTransition overloads. The virtual one
 * works by setting the brain's default blend and switching camera objects on and off; the standard
 * one tweens the main camera's transform. Neither public call checks cameraMode, so the caller
 * must pick the one that fits it.
 */
#include "cameras/CamTransitionHandler.h"

#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"

namespace VellmarkPackages::CameraTransition {

using engine::vcam::VirtualCamera;

namespace {

// Switches the component's whole object, not just the component. Null is skipped, so the callers
// below can pass an unset reference without a check.
void SetObjectActive(engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

}  // namespace

void CamTransitionHandler::Awake() {
    SetMainCamera();
    SetVirtualCamsDisable();
}

// The loop runs to the end, so a later match replaces an earlier one even when its reference is
// empty: with two entries of the same id and the second unset, the result is null.
VirtualCamera* CamTransitionHandler::GetVirtualCameraById(const std::string& camId) const {
    VirtualCamera* found = nullptr;
    for (const VirtualCamInfo& info : allVirtualCameras)
        if (info.camId == camId) found = info.virtualCamera.Get();
    return found;
}

engine::Camera* CamTransitionHandler::GetStandardCameraById(const std::string& camId) const {
    engine::Camera* found = nullptr;
    for (const StandardCamInfo& info : allStandardCameras)
        if (info.camId == camId) found = info.standardCamera.Get();
    return found;
}

void CamTransitionHandler::SetMainCamera() {
    if (cameraMode == CameraMode::Standard && !standardMainCamera)
        engine::Log::Warning(
            "There is no standard main camera! Please assign a new standard Main Camera.");
    if (cameraMode == CameraMode::Virtual && !cameraBrain) {
        // Without a brain nothing would draw: the real camera stays on.
        standardMainCamera.Reset();
        engine::Log::Warning(
            "There is no VirtualCamBrain on scene! Please assign a new VirtualCamBrain");
    }
    bool virtualMode = cameraMode == CameraMode::Virtual;
    // When the brain is missing in Virtual mode, the reference was emptied above, so this call
    // gets null and the real camera is not switched off.
    SetObjectActive(standardMainCamera.Get(), !virtualMode);
    SetObjectActive(cameraBrain.Get(), virtualMode);
}

void CamTransitionHandler::SetVirtualCamsDisable() {
    for (const VirtualCamInfo& info : allVirtualCameras)
        SetObjectActive(info.virtualCamera.Get(), false);
    // Must follow the loop: the default camera may be listed too, and would otherwise end up off.
    SetObjectActive(defaultVirtualCam.Get(), true);
    currentVirtualCam = defaultVirtualCam;
}

void CamTransitionHandler::CamTransitionVirtual(const std::string& targetTransitionCameraId,
                                                float transitionTime,
                                                engine::vcam::BlendStyle ease) {
    VirtualCamera* target = GetVirtualCameraById(targetTransitionCameraId);
    if (!target) {
        engine::Log::Warning("There is no virtual camera assign for => '" +
                             targetTransitionCameraId + "'");
        return;
    }
    SetMainCamera();
    // Goes back to the default camera first. CamTransition then sets every listed camera, so a
    // listed default goes off again unless it is the target; an unlisted default stays on.
    SetVirtualCamsDisable();
    CamTransition(*target, transitionTime, ease);
}

void CamTransitionHandler::CamTransitionStandard(const std::string& targetTransitionCameraId,
                                                 float transitionTime, engine::tween::Ease ease) {
    engine::Camera* target = GetStandardCameraById(targetTransitionCameraId);
    if (!target) {
        engine::Log::Warning("There is no standard camera assign for => '" +
                             targetTransitionCameraId + "'");
        return;
    }
    SetMainCamera();
    CamTransition(*target->transform(), transitionTime, ease);
}

void CamTransitionHandler::CamTransition(VirtualCamera& targetCam, float transitionTime,
                                         engine::vcam::BlendStyle transitionEase) {
    // The blend is stored before any camera is switched, so the new style and time are in place
    // when the active camera changes.
    if (engine::vcam::CameraBrain* brain = cameraBrain.Get())
        brain->defaultBlend = {transitionEase, transitionTime};
    for (const VirtualCamInfo& info : allVirtualCameras) {
        VirtualCamera* camera = info.virtualCamera.Get();
        if (!camera) continue;
        // Compares cameras, not ids: a camera listed twice under different ids stays on at both
        // entries, where an id test would switch it off at one of them.
        bool isTarget = camera == &targetCam;
        if (isTarget) currentVirtualCam = camera;
        camera->gameObject()->SetActive(isTarget);
    }
}

void CamTransitionHandler::CamTransition(engine::Transform& targetCamTr, float transitionTime,
                                         engine::tween::Ease transitionEase) {
    engine::Camera* main = standardMainCamera.Get();
    if (!main) return;  // warned by SetMainCamera
    engine::Transform* moved = main->transform();
    // Ends the tweens of the last transition first, or old and new ones would pull the same
    // transform to different poses.
    engine::tween::KillTweensOf(gameObject()->runtime(), moved, false);
    engine::tween::Move(moved, targetCamTr.position(), transitionTime).SetEase(transitionEase);
    engine::tween::Rotate(moved, engine::QuatToEuler(targetCamTr.localRotation()), transitionTime,
                          engine::tween::RotateMode::Shortest)
        .SetEase(transitionEase);
}

}  // namespace VellmarkPackages::CameraTransition
