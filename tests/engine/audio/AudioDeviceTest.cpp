/*
 * Runs the audio system against two kinds of device and checks what can be heard and how many
 * sources are in use. The loopback device lets a test pull the mixed samples itself, so loudness
 * is measured frame by frame without any sound hardware. The null device and a runtime without an
 * audio system cover the cases where nothing can play. Clips are synthesised in code, so no sound
 * files are needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/Synth.h"
#include "engine/base/Log.h"

using namespace engine::audio;

namespace {

constexpr int kRate = 48000;
constexpr float kDt = 1.0f / 60.0f;
// 48000 / 60 = 800 sample frames, so one mix covers the same time as one runtime step.
constexpr int kFramesPerStep = kRate / 60;

// A square wave at half gain, rendered at the device's rate. A beep of 0.05 seconds is 2400 sample
// frames, or three steps.
std::shared_ptr<const AudioClip> Beep(float seconds) {
    Voice v;
    v.wave = Wave::Square;
    v.length = seconds;
    v.gain = 0.5f;
    return std::make_shared<AudioClip>(Synth(kRate).Add(v).Render("beep"));
}

// The largest absolute sample, or zero for an empty buffer.
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// A loopback device inside a runtime: each step mixes one frame's worth of sound.
class LoopbackTest : public ::testing::Test {
protected:
    // Done in SetUp and not in a constructor, because ASSERT_TRUE has to return from a void
    // function.
    void SetUp() override {
        auto device = OpenAlDevice::OpenLoopback(kRate);
        ASSERT_TRUE(device) << "OpenAL Soft's loopback device is missing";
        // The raw pointer is taken before the device is moved into the audio system, which owns it
        // from then on. It is valid as long as the runtime is.
        openal = device.get();
        system = &runtime.AddSystem<AudioSystem>(std::move(device));
    }
    float Step() {
        std::vector<float> mixed;
        // The samples are pulled before the runtime steps, so a clip that has just been played is
        // part of the mix that this step measures.
        EXPECT_TRUE(openal->RenderSamples(kFramesPerStep, mixed));
        runtime.Step(kDt);
        return Peak(mixed);
    }

    engine::Runtime runtime;
    OpenAlDevice* openal = nullptr;
    AudioSystem* system = nullptr;
};

TEST_F(LoopbackTest, FinishedSourcesAreReclaimedAtTheEndOfAFrame) {
    auto beep = Beep(0.05f);
    for (int i = 0; i < 20; ++i)
        AudioSystem::PlayClipAtPoint(beep, {0, 0, 0}, 0.5f);
    // Sources are taken as soon as a clip is played, before any step.
    EXPECT_EQ(openal->LiveSources(), 20u);
    float loudest = 0.0f;
    // Ten steps are well past the three that the beep lasts, so by the end each source has
    // finished and been given back.
    for (int frame = 0; frame < 10; ++frame)
        loudest = std::max(loudest, Step());
    EXPECT_GT(loudest, 0.1f);
    EXPECT_EQ(openal->LiveSources(), 0u);
}

TEST_F(LoopbackTest, SoundsPastTheSourceLimitAreDroppedNotQueued) {
    auto beep = Beep(0.05f);
    for (size_t i = 0; i < OpenAlDevice::kMaxSources + 10; ++i)
        AudioSystem::PlayClipAtPoint(beep, {0, 0, 0});
    EXPECT_EQ(openal->LiveSources(), OpenAlDevice::kMaxSources);
    for (int frame = 0; frame < 10; ++frame)
        Step();
    // Had the ten extra sounds been queued, they would have started as the first ones ended.
    EXPECT_EQ(openal->LiveSources(), 0u);
    AudioSystem::PlayClipAtPoint(beep, {0, 0, 0});
    // A dropped sound leaves no lasting effect: once sources are free, a new one plays as usual.
    EXPECT_EQ(openal->LiveSources(), 1u);
}

TEST_F(LoopbackTest, ListenerVolumeZeroMutesAndVolumeScales) {
    auto beep = Beep(0.1f);
    AudioSystem::PlayClipAtPoint(beep, {0, 0, 0}, 1.0f);
    float full = Step();
    system->device().SetListenerVolume(0.0f);
    AudioSystem::PlayClipAtPoint(beep, {0, 0, 0}, 1.0f);
    // A beep of 0.1 seconds lasts six steps, so ten are enough to end it, and the quiet beep below
    // is later measured on its own.
    for (int frame = 0; frame < 10; ++frame)
        Step();  // the first beep runs out
    EXPECT_EQ(Step(), 0.0f);
    system->device().SetListenerVolume(1.0f);
    AudioSystem::PlayClipAtPoint(beep, {0, 0, 0}, 0.25f);
    float quiet = Step();
    EXPECT_GT(full, 0.1f);
    EXPECT_GT(quiet, 0.0f);
    // The same clip at a quarter of the volume must peak below half of the full one. The wide
    // margin avoids depending on the exact gain curve.
    EXPECT_LT(quiet, full * 0.5f);
}

TEST_F(LoopbackTest, NullOrEmptyClipsPlayNothing) {
    AudioSystem::PlayClipAtPoint(nullptr, {0, 0, 0});
    AudioSystem::PlayClipAtPoint(std::make_shared<AudioClip>(), {0, 0, 0});
    // Neither a null pointer nor a clip without samples takes up a source.
    EXPECT_EQ(openal->LiveSources(), 0u);
}

TEST(NullDeviceTest, NoDeviceSaysSoOnceAndPlaysAreNoOps) {
    engine::ScopedLogCapture log;
    // An unknown device name still gives a usable object, so callers need no null check.
    std::unique_ptr<AudioDevice> device = OpenAudioDevice("no such audio device");
    ASSERT_TRUE(dynamic_cast<NullAudioDevice*>(device.get()));
    engine::Runtime runtime;
    AudioSystem& system = runtime.AddSystem<AudioSystem>(std::move(device));
    for (int i = 0; i < 5; ++i) {
        AudioSystem::PlayClipAtPoint(Beep(0.05f), {1, 2, 3});
        runtime.Step(kDt);
    }
    EXPECT_EQ(system.device().LiveSources(), 0u);
    // The single entry is the warning from opening the device. The five plays and steps add
    // nothing to the log.
    EXPECT_EQ(log->entries.size(), 1u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "No audio device"));
    system.device().SetListenerVolume(0.0f);
    // The null device still remembers the volume it was given, although it plays nothing.
    EXPECT_EQ(system.device().ListenerVolume(), 0.0f);
}

TEST(NullDeviceTest, WithoutAnAudioSystemPlaysDoNothing) {
    engine::Runtime runtime;
    EXPECT_EQ(AudioSystem::Find(), nullptr);
    // Nothing is left to check after this call: the test passes if playing without a system
    // returns quietly and the frame runs.
    AudioSystem::PlayClipAtPoint(Beep(0.05f), {0, 0, 0});
    runtime.Step(kDt);
}

}  // namespace
