// The transition handler's entries: a camera set-up by its id, for each camera mode.
#pragma once

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/vcam/VirtualCamera.h"

namespace VellmarkPackages::CameraTransition {

// In Standard mode a camera is only a pose to move the main camera to.
struct StandardCamInfo {
    std::string camId;
    engine::Ref<engine::Camera> standardCamera;
};

struct VirtualCamInfo {
    std::string camId;
    engine::Ref<engine::vcam::VirtualCamera> virtualCamera;
};

}  // namespace VellmarkPackages::CameraTransition
