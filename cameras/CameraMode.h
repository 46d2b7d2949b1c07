// CameraMode: how a scene's view is made — one real camera moved by tweens, or virtual cameras
// shown and blended by a brain on the real camera.
#pragma once

namespace VellmarkPackages::CameraTransition {

enum class CameraMode { Standard = 0, Virtual = 1 };

}  // namespace VellmarkPackages::CameraTransition
