/*
 * Samples the noise profile at the accumulated time and adds the scaled result to a camera state.
 */
#include "engine/vcam/BasicMultiChannelPerlin.h"

#include "engine/core/MathUtil.h"

namespace engine::vcam {

void BasicMultiChannelPerlin::Apply(CameraState& state) const {
    if (!noiseProfile || !isActiveAndEnabled() || amplitudeGain == 0.0f) return;
    auto channelSeed = static_cast<uint32_t>(seed);
    glm::vec3 offset = noiseProfile->PositionAt(noiseTime_, channelSeed) * amplitudeGain;
    glm::vec3 turn = noiseProfile->RotationAt(noiseTime_, channelSeed) * amplitudeGain;
    // The offset uses the rotation before the shake turns it, so this line must precede the next.
    state.position += state.rotation * offset;
    state.rotation = glm::normalize(state.rotation * EulerToQuat(turn));
}

}  // namespace engine::vcam
