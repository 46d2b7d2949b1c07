// BasicMultiChannelPerlin: shakes the virtual camera on its object by a noise profile.
//
// The shake is added to the camera's state, never to its transform, so it leaves no drift
// behind when it stops. The amplitude gain scales every channel (0 is still); the frequency
// gain speeds the noise up by advancing its time faster, so changing it mid-shake changes the
// pace without a jump. The noise advances only while the camera is evaluated (active), in
// scaled time: a time scale of 0 freezes it.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/vcam/CameraState.h"
#include "engine/vcam/NoiseProfile.h"

namespace engine::vcam {

class BasicMultiChannelPerlin : public Behaviour {
public:
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    std::shared_ptr<const NoiseProfile> noiseProfile;
    int seed = 0;  // cameras with different seeds shake differently

    void Advance(float deltaTime) { noiseTime_ += deltaTime * frequencyGain; }
    // Moves and turns `state` in its own axes; nothing without a profile or while disabled.
    void Apply(CameraState& state) const;
    float noiseTime() const { return noiseTime_; }

private:
    float noiseTime_ = 0.0f;
};

}  // namespace engine::vcam
