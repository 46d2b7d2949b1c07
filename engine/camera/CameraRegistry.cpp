/*
 * Holds weak entries for enabled cameras and picks the main one by testing state and tag at each
 * lookup. With one candidate the list alone gives the answer; a second one makes the order of the
 * list irrelevant and hands the choice to the scene search.
 */
#include "engine/camera/CameraRegistry.h"

#include <algorithm>

#include "engine/camera/Camera.h"

namespace engine {
namespace {

const std::string kMainCameraTag = "MainCamera";

bool IsMainCandidate(const Camera* camera) {
    return camera && camera->isActiveAndEnabled() && camera->CompareTag(kMainCameraTag);
}

}  // namespace

CameraRegistry& CameraRegistry::Of(Runtime& runtime) {
    if (CameraRegistry* registry = runtime.GetSystem<CameraRegistry>()) return *registry;
    return runtime.AddSystem<CameraRegistry>();
}

void CameraRegistry::Add(Camera& camera) {
    // A camera added twice keeps a single entry, so it can't compete with itself in Main.
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
        cameras_.emplace_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) {
    // Also sweeps out entries whose camera no longer exists.
    std::erase_if(cameras_, [&](const Ref<Camera>& c) { return c == &camera || c == nullptr; });
}

Camera* CameraRegistry::Main(Runtime& runtime) {
    Camera* found = nullptr;
    for (const Ref<Camera>& ref : cameras_) {
        Camera* camera = ref.Get();
        if (!IsMainCandidate(camera)) continue;
        if (found) {
            // Two compete: the scenes' search order decides, as it always has.
            for (Camera* c : runtime.scenes().FindObjectsOfType<Camera>())
                if (IsMainCandidate(c)) return c;
            return nullptr;
        }
        found = camera;
    }
    return found;
}

}  // namespace engine
