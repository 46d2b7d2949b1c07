// The camera shake: the amplitude over a shake with the defaults, without the fade, with a
// fade too long for the shake, a new shake restarting the fade, and the noise component it
// takes or adds.
#include <gtest/gtest.h>

#include "cameras/VirtualCamShakeHandler.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/vcam/BasicMultiChannelPerlin.h"
#include "engine/vcam/NoiseProfile.h"
#include "engine/vcam/VirtualCamera.h"

namespace Vellmark::Cameras {
namespace {

using engine::vcam::BasicMultiChannelPerlin;
using engine::vcam::VirtualCamera;

// 1/50 s: the 0.15 s fade window then starts between frames, not on one.
constexpr float kFrame = 0.02f;

// The log is declared before the runtime, so it captures from before the runtime starts until
// after it is torn down.
class ShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = engine::GameObject::Create("Board Camera")->AddComponent<VirtualCamera>();
        shaker = engine::GameObject::Create("Shaker")->AddComponent<VirtualCamShakeHandler>();
    }
    // Valid only after a shake was asked for with a camera; until then Noise() is null.
    float Amplitude() const { return shaker->Noise()->amplitudeGain; }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(kFrame);
    }

    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    VirtualCamera* camera = nullptr;
    VirtualCamShakeHandler* shaker = nullptr;
};

// Frames count from the start of the shake, not from the row before, so rows must be in ascending
// order.
struct AmplitudeAt {
    int frame;  // after this many frames of 0.02 s
    float amplitude;
};

TEST_F(ShakeTest, WithTheDefaultsTheAmplitudeHoldsThenFadesOverTheLastPoint15Seconds) {
    shaker->ShakeVirtualCamera(camera);
    // The shake lasts 0.5 s, or 25 frames. Frame 18 is 0.02 s into the fade: 0.5 * (1 - 0.02 /
    // 0.15) = 0.43333. By frame 25 the fade has run 0.16 s, past its 0.15, and the result stops at
    // 0 instead of going negative.
    const AmplitudeAt table[] = {
        {1, 0.5f},      {10, 0.5f},     {17, 0.5f},  // 0.16 s left: not yet fading
        {18, 0.43333f}, {19, 0.36667f}, {20, 0.3f},
        {22, 0.16667f}, {24, 0.03333f}, {25, 0.0f},  // 0.16 s of fade: over
        {30, 0.0f},
    };
    int done = 0;
    for (const AmplitudeAt& row : table) {
        Steps(row.frame - done);
        done = row.frame;
        EXPECT_NEAR(Amplitude(), row.amplitude, 1e-4f) << "after frame " << row.frame;
    }
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_FLOAT_EQ(shaker->Noise()->frequencyGain, 3.0f) << "only the amplitude goes back";
}

TEST_F(ShakeTest, WithoutTheFadeTheAmplitudeDropsToZeroWhenTheTimeRunsOut) {
    shaker->ShakeVirtualCamera(camera, 0.8f, 0.5f, 2.0f, false, 0.15f);
    // 24 frames are 0.48 s, still at full strength; the next one reaches 0.5 s and ends the shake.
    Steps(24);
    EXPECT_FLOAT_EQ(Amplitude(), 0.8f);
    Steps(1);
    EXPECT_FLOAT_EQ(Amplitude(), 0.0f);
    EXPECT_FALSE(shaker->IsShaking());
}

TEST_F(ShakeTest, AFadeLongerThanTheShakeWarnsOnceAndBecomesAQuarterOfIt) {
    shaker->ShakeVirtualCamera(camera, 0.5f, 0.5f, 3.0f, true, 1.0f);
    // Thirty frames run past the end of the shake, so a warning repeated in each update would
    // raise the count.
    Steps(30);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2u)  // the noise component added, then this
        << "warned once";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "'FadeOutTime' can't be larger than 'ShakeTime' ! It has been set "
                              "to 1/4 of shakeTime."));
    // A fade of 0.125 s: full while more is left (18 frames), then down by 0.02/0.125 a frame.
    shaker->ShakeVirtualCamera(camera, 0.5f, 0.5f, 3.0f, true, 1.0f);
    // After 18 frames 0.14 s are left, more than the 0.125 s fade. Frame 19 leaves 0.12 s and is
    // the first to fade, down to 0.42.
    Steps(18);
    EXPECT_FLOAT_EQ(Amplitude(), 0.5f);
    Steps(1);
    EXPECT_NEAR(Amplitude(), 0.5f * (1 - 0.02f / 0.125f), 1e-4f);
}

TEST_F(ShakeTest, ANewShakeRestartsTheFadeInsteadOfStartingPartFaded) {
    shaker->ShakeVirtualCamera(camera);
    // Frames 18 to 21 fade, which gives 0.5 * (1 - 0.08 / 0.15), about 0.233. Fade time carried
    // over into the next shake would make its first fading frame too low.
    Steps(21);  // four frames into the fade
    ASSERT_LT(Amplitude(), 0.3f);
    shaker->ShakeVirtualCamera(camera);
    Steps(17);
    EXPECT_FLOAT_EQ(Amplitude(), 0.5f);
    Steps(1);
    EXPECT_NEAR(Amplitude(), 0.43333f, 1e-4f) << "the fade starts from its beginning";
    // 24 frames into the second shake the amplitude is about 0.033, so it is still running one
    // frame before its end.
    Steps(6);
    EXPECT_GT(Amplitude(), 0.0f);
    EXPECT_TRUE(shaker->IsShaking()) << "and lasts its full length";
}

TEST_F(ShakeTest, NoCameraOrNoTimeStartsNothing) {
    shaker->ShakeVirtualCamera(nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "There is no virtual cam to shake! Please assign it."));
    EXPECT_EQ(shaker->Noise(), nullptr);
    // The camera is given this time, so a noise component exists and Amplitude can be read
    // although no shake runs.
    shaker->ShakeVirtualCamera(camera, 0.5f, 0.0f, 3.0f, true, 0.0f);
    Steps(3);
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_FLOAT_EQ(Amplitude(), 0.0f) << "the update never ran";
}

TEST_F(ShakeTest, ATimeScaleOfZeroFreezesAShake) {
    shaker->ShakeVirtualCamera(camera);
    // Frame 20 is inside the fade, where each running frame changes the amplitude. The 50 frames
    // that follow would also outlast the 5 remaining, so both checks would notice time passing.
    Steps(20);
    float held = Amplitude();
    runtime.time().timeScale = 0;
    Steps(50);
    EXPECT_TRUE(shaker->IsShaking());
    EXPECT_FLOAT_EQ(Amplitude(), held);
}

TEST_F(ShakeTest, TheFirstNoiseComponentIsAddedOnceAndKeptForLaterCameras) {
    shaker->ShakeVirtualCamera(camera);
    BasicMultiChannelPerlin* noise = shaker->Noise();
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(noise->gameObject(), camera->gameObject());
    EXPECT_EQ(noise->noiseProfile, engine::vcam::NoiseProfile::SixDShake());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "(i) There is no noise profile on virtual cam, it has been set as "
                              "'BasicMultiChannelPerlin - 6D Shake' automatically."));
    // The component is settled by the first shake and reused from then on: a later camera is
    // neither searched for one nor given one.
    auto* second = engine::GameObject::Create("Second")->AddComponent<VirtualCamera>();
    shaker->ShakeVirtualCamera(second);
    EXPECT_EQ(shaker->Noise(), noise) << "the first camera's component is driven still";
    EXPECT_EQ(second->GetComponent<BasicMultiChannelPerlin>(), nullptr);
}

TEST_F(ShakeTest, ANoiseComponentTheCameraHasIsTakenOverNotDoubled) {
    // Added before the first shake, because that is when the handler looks for a component and
    // adds one if it finds none.
    auto* own = camera->gameObject()->AddComponent<BasicMultiChannelPerlin>();
    shaker->ShakeVirtualCamera(camera);
    EXPECT_EQ(shaker->Noise(), own);
    EXPECT_EQ(camera->gameObject()->GetComponents<BasicMultiChannelPerlin>().size(), 1u);
    EXPECT_FALSE(log->Contains(engine::LogLevel::Warning, "(i) There is no noise profile"));
}

}  // namespace
}  // namespace Vellmark::Cameras
