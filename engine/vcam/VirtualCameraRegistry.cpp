/*
 * Keeps the candidates as Refs in one list per runtime and scans it at each request instead of
 * storing a winner, so a changed priority counts at the next call.
 */
#include "engine/vcam/VirtualCameraRegistry.h"

#include <algorithm>

#include "engine/vcam/VirtualCamera.h"

namespace engine::vcam {

VirtualCameraRegistry& VirtualCameraRegistry::Of(Runtime& runtime) {
    if (auto* registry = runtime.GetSystem<VirtualCameraRegistry>()) return *registry;
    return runtime.AddSystem<VirtualCameraRegistry>();
}

uint64_t VirtualCameraRegistry::Add(VirtualCamera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
        cameras_.emplace_back(&camera);
    // A camera already listed is not entered twice but still gets a fresh, larger number, and so
    // wins later ties. Numbers start at 1.
    return ++activations_;
}

void VirtualCameraRegistry::Remove(VirtualCamera& camera) {
    // Also sweeps out entries whose Ref has become null.
    std::erase_if(cameras_,
                  [&](const Ref<VirtualCamera>& c) { return c == &camera || c == nullptr; });
}

VirtualCamera* VirtualCameraRegistry::Live() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : cameras_) {
        VirtualCamera* camera = ref.Get();
        if (!camera || !camera->isActiveAndEnabled()) continue;
        // With (priority, order) of (10, 3), (20, 1) and (20, 2), the last wins: 20 beats 10, then
        // order 2 beats 1.
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority &&
             camera->activationOrder() > best->activationOrder()))
            best = camera;
    }
    return best;
}

std::vector<VirtualCamera*> VirtualCameraRegistry::Cameras() const {
    std::vector<VirtualCamera*> out;
    Cameras(out);
    return out;
}

void VirtualCameraRegistry::Cameras(std::vector<VirtualCamera*>& out) const {
    out.clear();
    for (const Ref<VirtualCamera>& ref : cameras_)
        if (VirtualCamera* camera = ref.Get()) out.push_back(camera);
}

}  // namespace engine::vcam
