// VirtualCameraRegistry: the runtime's candidate virtual cameras (enabled and active), kept
// current by the cameras themselves, and the choice of the live one among them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine::vcam {

class VirtualCamera;

class VirtualCameraRegistry final : public RuntimeSystem {
public:
    // The runtime's registry, added on first use.
    static VirtualCameraRegistry& Of(Runtime& runtime);

    // Returns the camera's activation order: later activations get larger numbers.
    uint64_t Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    // The candidate with the highest priority; of equals, the one activated last. Null when
    // there is none.
    VirtualCamera* Live() const;
    std::vector<VirtualCamera*> Cameras() const;
    // The same into `out` (emptied first), whose storage a caller keeps from frame to frame.
    void Cameras(std::vector<VirtualCamera*>& out) const;

private:
    std::vector<Ref<VirtualCamera>> cameras_;
    uint64_t activations_ = 0;
};

}  // namespace engine::vcam
