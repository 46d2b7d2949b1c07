/*
 * Drives the haptic manager frame by frame and checks what reaches a recording device. Named
 * requests come in two kinds: presets, which a cool-down limits, and continuous vibrations, which
 * run until they are stopped. The tests set these against the master switch, the stored vibration
 * choice and the time scale. The device and the save store are global, so the fixture puts its own
 * in place before the manager is used.
 */
#include <gtest/gtest.h>

#include "core/Keys.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "feedback/HapticManager.h"
#include "services/save/SaveManager.h"
#include "tests/services/save/TempDir.h"

using engine::haptics::HapticTypes;
using engine::haptics::RecordingHapticDevice;
using Vellmark::SaveManager::SaveManager;
using VellmarkHapticManager::HapticData;
using VellmarkHapticManager::HapticManager;
using VellmarkHapticManager::HapticSettings;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class HapticManagerTest : public ::testing::Test {
protected:
    HapticManagerTest() {
        // Points the saves at a temporary file, so a stored vibration choice does not carry over
        // from one test to the next.
        SaveManager::UseStore(dir.Path() / "save.json");
        engine::haptics::SetDevice(device);
        auto settings = std::make_shared<HapticSettings>();
        settings->hapticData = {
            Entry("Screw", HapticTypes::LightImpact),
            Entry("Screw", HapticTypes::HeavyImpact),  // duplicate: the first one wins
            Continuous("Buzz"),
        };
        manager = &HapticManager::I();
        // The settings have to be assigned before the first step, because that is when Start runs.
        manager->hapticSettings = settings;
        runtime.Step(kDt);  // Start
    }
    // The device is global and would otherwise outlive the test. This runs before the members are
    // destroyed, so the runtime is taken down with no device set.
    ~HapticManagerTest() override { engine::haptics::SetDevice(nullptr); }

    static HapticData Entry(const char* name, HapticTypes type) {
        HapticData d;
        d.hapticName = name;
        d.hapticType = type;
        return d;
    }
    static HapticData Continuous(const char* name) {
        // The type is None, so the flag alone makes this entry a vibration.
        HapticData d = Entry(name, HapticTypes::None);
        d.isContinuousHaptic = true;
        return d;
    }
    int Presets() const {
        int n = 0;
        for (auto& c : device->calls)
            n += c.what == "preset";
        return n;
    }
    void Wait(float seconds) {
        // Adding a half rounds to the nearest frame, so a quotient just under 6 is not cut to 5.
        // For example 0.1 s gives 6 frames and 0.12 s gives 7, from 7.2.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i)
            runtime.Step(kDt);
    }

    Vellmark::SaveManager::Testing::TempDir dir;
    std::shared_ptr<RecordingHapticDevice> device = std::make_shared<RecordingHapticDevice>();
    engine::Runtime runtime;
    HapticManager* manager;
};

// The second request comes after 6 frames and is still dropped; the last comes after 13 frames,
// about 0.22 s, and plays. Dropped requests are not saved up, or the final count would be above 2.
TEST_F(HapticManagerTest, CoolDownDropsPresetsUntilThePeriodHasPassed) {
    manager->Haptic("Screw");
    manager->Haptic("Screw");  // same frame: dropped
    ASSERT_EQ(Presets(), 1);
    EXPECT_EQ(device->calls[0].type, HapticTypes::LightImpact);
    Wait(0.1f);
    manager->Haptic("Screw");
    EXPECT_EQ(Presets(), 1);
    Wait(0.12f);
    manager->Haptic("Screw");
    EXPECT_EQ(Presets(), 2);
}

TEST_F(HapticManagerTest, TimeScaleZeroFreezesTheCoolDown) {
    manager->Haptic("Screw");
    engine::Time::SetTimeScale(0.0f);
    // These 120 frames would far outlast the cool-down at normal speed, but with a time scale of
    // zero they count for nothing.
    Wait(2.0f);
    manager->Haptic("Screw");
    EXPECT_EQ(Presets(), 1);
    engine::Time::SetTimeScale(1.0f);
    Wait(0.25f);
    manager->Haptic("Screw");
    EXPECT_EQ(Presets(), 2);
}

TEST_F(HapticManagerTest, MasterSwitchOffStopsPresetsButNotContinuous) {
    manager->isHapticOn = false;
    manager->Haptic("Screw");
    manager->Haptic("Buzz");
    // The single call has to be the vibration, since the preset was held back by the switch.
    ASSERT_EQ(device->calls.size(), 1u);
    EXPECT_EQ(device->calls[0].what, "constant");
    // The entry sets no amplitude, so this is the default strength.
    EXPECT_FLOAT_EQ(device->calls[0].amplitude, 0.5f);
}

TEST_F(HapticManagerTest, ContinuousPlaysOnceUntilStoppedAndLeavesTheGate) {
    engine::ScopedLogCapture log;
    manager->Haptic("Screw");
    manager->Haptic("Buzz");  // during the cool-down: still plays
    EXPECT_FALSE(manager->IsHapticsEnabled());
    Wait(2.0f);  // the vibration is long over; the flag is not
    manager->Haptic("Buzz");
    // One preset and one vibration: the repeated "Buzz" is ignored because the first has not been
    // stopped, however long ago it faded.
    EXPECT_EQ(device->calls.size(), 2u);
    manager->StopContinuousHaptic();
    manager->StopContinuousHaptic();  // nothing running: silent
    manager->Haptic("Buzz");
    // The calls are now preset, constant, stop, constant. The second stop adds none, and after a
    // stop the same name can play again.
    ASSERT_EQ(device->calls.size(), 4u);
    EXPECT_EQ(device->calls[2].what, "stop");
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "CONT. HAPTIC STOPPED"));
}

TEST_F(HapticManagerTest, StoredVibrationChoiceOffSilencesPresetsAndContinuous) {
    SaveManager::SaveValue(Keys::VIBRATION_ENABLED, false);
    manager->Haptic("Screw");
    manager->Haptic("Buzz");
    EXPECT_TRUE(device->calls.empty());
    EXPECT_TRUE(manager->IsHapticsEnabled());  // a silenced preset leaves the gate open
    // A silenced request must not mark the vibration as playing, or the "Buzz" further down would
    // be taken for a repeat and ignored.
    EXPECT_FALSE(manager->IsContinuousHapticPlaying());

    // Read afresh at each request: switching back on plays at once.
    SaveManager::SaveValue(Keys::VIBRATION_ENABLED, true);
    manager->Haptic("Screw");
    manager->Haptic("Buzz");
    ASSERT_EQ(device->calls.size(), 2u);
    EXPECT_EQ(device->calls[0].what, "preset");
    EXPECT_EQ(device->calls[1].what, "constant");
}

TEST_F(HapticManagerTest, SwitchingVibrationOffStillLetsARunningContinuousStop) {
    engine::ScopedLogCapture log;
    manager->Haptic("Buzz");
    SaveManager::SaveValue(Keys::VIBRATION_ENABLED, false);
    // The stored choice blocks starting but not stopping; otherwise a vibration already running
    // could not be ended after the player switches it off.
    manager->StopContinuousHaptic();
    ASSERT_EQ(device->calls.size(), 2u);
    EXPECT_EQ(device->calls[1].what, "stop");
    manager->Haptic("Buzz");
    EXPECT_EQ(device->calls.size(), 2u);
}

TEST_F(HapticManagerTest, UnknownOrDifferentlyCasedNamesDoNothing) {
    // Names are compared exactly, so "screw" does not find the entry "Screw".
    manager->Haptic("screw");
    manager->Haptic("Nope");
    EXPECT_TRUE(device->calls.empty());
}

}  // namespace
