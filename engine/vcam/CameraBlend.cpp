/*
 * Mixes the outgoing view into the incoming one by the eased share of time elapsed.
 */
#include "engine/vcam/CameraBlend.h"

#include "engine/vcam/VirtualCamera.h"

namespace engine::vcam {

CameraBlend::CameraBlend(const CameraState& from, Ref<VirtualCamera> fromCamera,
                         BlendDefinition blend)
    : from_(from), fromCamera_(std::move(fromCamera)), definition_(blend) {}

float CameraBlend::Weight() const {
    // The time is above zero here, as CameraBrain starts no blend for a cut.
    return BlendWeight(definition_.style, elapsed_ / definition_.time);
}

CameraState CameraBlend::Evaluate(const CameraState& to) {
    // Otherwise from_ keeps the last state read.
    if (VirtualCamera* camera = fromCamera_.Get(); camera && camera->isActiveAndEnabled())
        from_ = camera->State();
    return Lerp(from_, to, Weight());
}

}  // namespace engine::vcam
