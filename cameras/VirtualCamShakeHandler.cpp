/*
 * Runs one shake at a time as a countdown. A request stores its settings, finds or adds a noise
 * component if none is held, and sets shakeTimer. Update then writes the gains on every frame
 * while the timer is above zero, and brings the amplitude back to zero at the end, at once or
 * through Fade. A request made during a shake replaces its settings and starts the countdown
 * again.
 */
#include "cameras/VirtualCamShakeHandler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/vcam/BasicMultiChannelPerlin.h"
#include "engine/vcam/VirtualCamera.h"

namespace Vellmark::Cameras {

using engine::vcam::BasicMultiChannelPerlin;

void VirtualCamShakeHandler::SetTestCam(engine::vcam::VirtualCamera* camera) {
    testCam = camera;
}

void VirtualCamShakeHandler::ShakeVirtualCamera(engine::vcam::VirtualCamera* shakeCam,
                                                float shakePowerParam, float shakeTimeParam,
                                                float frequencyGainParam, bool shakeEndWithFadeOut,
                                                float shakeFadeOutTime) {
    if (!shakeCam) {
        engine::Log::Warning("There is no virtual cam to shake! Please assign it.");
        return;
    }
    // Set before TakeNoiseComponent, which looks for the noise on this camera's object.
    virtualCam = shakeCam;
    if (!basicMultiChannelPerlin) TakeNoiseComponent();
    fadeOutTime = shakeFadeOutTime;
    shakeTime = shakeTimeParam;
    shakePower = shakePowerParam;
    frequencyGain = frequencyGainParam;
    shakeEndFadeOut = shakeEndWithFadeOut;
    shakeTimer = shakeTime;
    fadeInterpolator = 0.0f;  // a new shake starts at full strength, not part-faded
}

// Passes the stored settings back in, including a fadeOutTime that Update has cut down.
void VirtualCamShakeHandler::ShakeVirtualCamera(engine::vcam::VirtualCamera* shakeCam) {
    ShakeVirtualCamera(shakeCam, shakePower, shakeTime, frequencyGain, shakeEndFadeOut,
                       fadeOutTime);
}

void VirtualCamShakeHandler::ShakeWithEditorValues() {
    ShakeVirtualCamera(testCam.Get());
}

void VirtualCamShakeHandler::TakeNoiseComponent() {
    engine::GameObject* object = virtualCam->gameObject();
    if (auto* existing = object->GetComponent<BasicMultiChannelPerlin>()) {
        // Without a preset the component keeps its own profile. Its gains stay as they are until
        // Update writes them.
        if (noisePreset) existing->noiseProfile = noisePreset;
        basicMultiChannelPerlin = existing;
        return;
    }
    auto* noise = object->AddComponent<BasicMultiChannelPerlin>();
    noise->noiseProfile = noisePreset;
    noise->amplitudeGain = 0.0f;  // still until the update drives it
    basicMultiChannelPerlin = noise;
    engine::Log::Warning(
        "(i) There is no noise profile on virtual cam, it has been set as "
        "'BasicMultiChannelPerlin - 6D Shake' automatically.");
}

void VirtualCamShakeHandler::Update() {
    if (!(shakeTimer > 0.0f)) return;
    float deltaTime = gameObject()->runtime().time().deltaTime;
    shakeTimer -= deltaTime;
    BasicMultiChannelPerlin* noise = basicMultiChannelPerlin.Get();
    if (noise) {
        // Full strength is written first and Fade lowers it later in the same update; the other
        // way round, the fade would be overwritten.
        noise->amplitudeGain = shakePower;
        noise->frequencyGain = frequencyGain;
    }
    // A shake of 0.4 s with a fade of 1 s gets a fade of 0.1 s. The stored value is corrected, so
    // the warning comes once per request.
    if (fadeOutTime > shakeTime) {
        engine::Log::Warning(
            "'FadeOutTime' can't be larger than 'ShakeTime' ! It has been set to 1/4 of "
            "shakeTime.");
        fadeOutTime = 0.25f * shakeTime;
    }
    if (shakeEndFadeOut) {
        Fade(deltaTime);
    } else if (shakeTimer <= 0.0f) {
        shakeTimer = 0.0f;
        if (noise) noise->amplitudeGain = 0.0f;
    }
}

// Does nothing until the time left is within fadeOutTime. With the defaults and frames of 0.1 s,
// the timer reaches 0.1 on the fourth frame: t is 0.1 / 0.15, about 0.67, and the amplitude drops
// from 0.5 to about 0.17. The fifth frame ends the shake.
void VirtualCamShakeHandler::Fade(float deltaTime) {
    if (shakeTimer > fadeOutTime) return;
    fadeInterpolator += deltaTime;
    // A fade time of zero gives t = 1 instead of a division by zero.
    float t = fadeOutTime > 0.0f ? std::clamp(fadeInterpolator / fadeOutTime, 0.0f, 1.0f) : 1.0f;
    BasicMultiChannelPerlin* noise = basicMultiChannelPerlin.Get();
    if (noise) noise->amplitudeGain = shakePower * (1.0f - t);
    // The timer can run out a rounding error before the fade does: end at rest either way.
    if (fadeInterpolator >= fadeOutTime || shakeTimer <= 0.0f) {
        // The fade can finish with a little time left on the timer; unless that is cleared, the
        // next Update would start the fade over.
        shakeTimer = 0.0f;
        fadeInterpolator = 0.0f;
        if (noise) noise->amplitudeGain = 0.0f;
    }
}

}  // namespace Vellmark::Cameras
