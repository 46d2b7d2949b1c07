// VirtualCamShakeHandler: shakes a virtual camera for a while by driving the gains of a noise
// component on it, optionally fading the shake out over its last moments.
//
// The handler keeps the first noise component it gets and drives that one for every later
// shake, whichever camera is asked for. It takes over a noise component the first camera
// already has, and adds one (with `noisePreset`) only when there is none. A new shake restarts
// the fade, so it never begins part-faded. Time is scaled game time: a time scale of 0 holds a
// shake where it is.
#pragma once

#include <memory>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/vcam/BasicMultiChannelPerlin.h"
#include "engine/vcam/NoiseProfile.h"
#include "engine/vcam/VirtualCamera.h"

namespace Vellmark::Cameras {

class VirtualCamShakeHandler : public Vellmark::Core::Singleton<VirtualCamShakeHandler> {
public:
    void ShakeVirtualCamera(engine::vcam::VirtualCamera* shakeCam, float shakePowerParam,
                            float shakeTimeParam, float frequencyGainParam,
                            bool shakeEndWithFadeOut, float shakeFadeOutTime);
    // With the values of the last explicit request (or the defaults).
    void ShakeVirtualCamera(engine::vcam::VirtualCamera* shakeCam);
    void ShakeWithEditorValues();

    void Update() override;

    bool IsShaking() const { return shakeTimer > 0.0f; }
    engine::vcam::BasicMultiChannelPerlin* Noise() const { return basicMultiChannelPerlin.Get(); }
    // Set by content; code that builds a scene itself sets them here.
    void SetTestCam(engine::vcam::VirtualCamera* camera);
    void SetNoisePreset(std::shared_ptr<const engine::vcam::NoiseProfile> preset) {
        noisePreset = std::move(preset);
    }

private:
    friend struct CamerasContentAccess;

    void TakeNoiseComponent();
    void Fade(float deltaTime);

    engine::Ref<engine::vcam::VirtualCamera> testCam;
    float shakeTime = 0.5f;
    float shakePower = 0.5f;
    float frequencyGain = 3.0f;
    bool shakeEndFadeOut = true;
    float fadeOutTime = 0.15f;
    std::shared_ptr<const engine::vcam::NoiseProfile> noisePreset =
        engine::vcam::NoiseProfile::SixDShake();
    float shakeTimer = 0.0f;
    float fadeInterpolator = 0.0f;
    engine::Ref<engine::vcam::VirtualCamera> virtualCam;
    engine::Ref<engine::vcam::BasicMultiChannelPerlin> basicMultiChannelPerlin;
};

}  // namespace Vellmark::Cameras
