// CamTransitionHandler: moves the view to another camera set-up by its id, in the scene's
// camera mode.
//
// Standard: the main camera tweens to the pose of the camera with that id (a new transition
// takes over from the pose reached). Virtual: the virtual camera with that id is made the
// only listed one that is active, and the brain blends to it with the given style and time.
// Ids are compared exactly; of duplicates the last listed wins. At creation the main camera
// or the brain is switched on for the mode, the listed virtual cameras off, and the default
// virtual camera on (in both modes). Put the handler after the cameras it lists in a scene
// file: a root later in the file is switched on as the file says when its turn comes.
#pragma once

#include <string>
#include <vector>

#include "cameras/CamInfo.h"
#include "cameras/CameraMode.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/vcam/BlendDefinition.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace VellmarkPackages::CameraTransition {

class CamTransitionHandler : public Vellmark::Core::Singleton<CamTransitionHandler> {
public:
    CameraMode cameraMode = CameraMode::Standard;
    engine::Ref<engine::Camera> standardMainCamera;
    std::vector<StandardCamInfo> allStandardCameras;
    engine::Ref<engine::vcam::VirtualCamera> defaultVirtualCam;
    engine::Ref<engine::vcam::VirtualCamera> currentVirtualCam;
    std::vector<VirtualCamInfo> allVirtualCameras;

    void Awake() override;

    void CamTransitionVirtual(const std::string& targetTransitionCameraId, float transitionTime,
                              engine::vcam::BlendStyle ease);
    void CamTransitionStandard(const std::string& targetTransitionCameraId, float transitionTime,
                               engine::tween::Ease ease);
    engine::vcam::VirtualCamera* GetVirtualCameraById(const std::string& camId) const;

    // Set by content; code that builds a scene itself sets it here, before Awake.
    void SetCameraBrain(engine::vcam::CameraBrain* brain) { cameraBrain = brain; }

private:
    friend struct CamerasContentAccess;

    engine::Camera* GetStandardCameraById(const std::string& camId) const;
    void SetMainCamera();
    void SetVirtualCamsDisable();
    void CamTransition(engine::vcam::VirtualCamera& targetCam, float transitionTime,
                       engine::vcam::BlendStyle transitionEase);
    void CamTransition(engine::Transform& targetCamTr, float transitionTime,
                       engine::tween::Ease transitionEase);

    engine::Ref<engine::vcam::CameraBrain> cameraBrain;
};

}  // namespace VellmarkPackages::CameraTransition
