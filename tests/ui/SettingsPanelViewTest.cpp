// The settings panel: its first frame follows the stored choices, each switch flips its
// pictures and its stored choice (and the sound switch the listener volume), and a new panel
// finds the choices the last one stored.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Keys.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "services/save/SaveManager.h"
#include "tests/ui/UiContent.h"
#include "ui/SettingsPanelView.h"

using engine::GameObject;
using Vellmark::SaveManager::SaveManager;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The pictures start the wrong way round, so the panel's first frame has to set each one; a
// stand-in button's onClick is bound to the sound switch by name.
constexpr char kPanel[] = R"({"kind": "template", "objects": [
  {"id": "panel", "name": "Settings", "components": [
    {"type": "SettingsPanelView", "soundOnImg": {"ref": "soundOn"},
     "soundOffImg": {"ref": "soundOff"}, "vibrationOnImg": {"ref": "vibrationOn"},
     "vibrationOffImg": {"ref": "vibrationOff"}}],
   "children": [
    {"id": "soundOn", "name": "SoundOn", "active": false},
    {"id": "soundOff", "name": "SoundOff"},
    {"id": "vibrationOn", "name": "VibrationOn", "active": false},
    {"id": "vibrationOff", "name": "VibrationOff"},
    {"name": "SoundSwitch", "components": [{"type": "ClickSource", "onClick": [
      {"target": {"ref": "panel", "component": "SettingsPanelView"}, "method": "SoundButton"}]}]},
    {"name": "VibrationSwitch", "components": [{"type": "ClickSource", "onClick": [
      {"target": {"ref": "panel", "component": "SettingsPanelView"},
       "method": "VibrationButton"}]}]}]}]})";

// What the panel shows: which picture of each pair is up, and the listener volume.
struct Shown {
    // Four flags and not two, so that a pair with both pictures up, or both down, differs from
    // every expected state.
    bool soundOn, soundOff, vibrationOn, vibrationOff;
    float volume;
    // Exact comparison of the float is fine here because the expected volumes are exactly 0 and 1.
    bool operator==(const Shown&) const = default;
};

// Lets GoogleTest print both states in words when an EXPECT_EQ on Shown fails.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "sound " << s.soundOn << "/" << s.soundOff << " vibration " << s.vibrationOn
               << "/" << s.vibrationOff << " volume " << s.volume;
}

constexpr Shown kAllOn{true, false, true, false, 1.0f};

class SettingsPanelViewTest : public ::testing::Test {
protected:
    SettingsPanelViewTest() {
        // The store is a file in this test's own content directory, so no choice saved by another
        // test is found.
        SaveManager::UseStore(content.dir / "save.json");
        // Neither switch position gives 0.5, so a first frame that forgets the volume cannot pass
        // by luck.
        device().SetListenerVolume(0.5f);
    }

    // A new panel from the file, through its first frame.
    void Open() {
        // The old panel goes first, so lookups and clicks can only meet the new one.
        if (root) engine::DestroyImmediate(root);
        root = content.Build("Settings.json", kPanel);
        // An ASSERT returns from the function it stands in, which is why Open has to be void.
        ASSERT_NE(root, nullptr);
        runtime.Step(kDt);
    }
    // Needs Open first; until then root is null.
    SettingsPanelView& Panel() const { return *root->GetComponent<SettingsPanelView>(); }
    // Goes through the onClick list read from kPanel, so a click also tests that the method named
    // there is found and bound.
    void Click(const char* control) const {
        uitest::Find(root, control)->GetComponent<uitest::ClickSource>()->onClick.Invoke();
    }
    bool Up(const char* picture) const { return uitest::Find(root, picture)->activeSelf(); }
    Shown Now() {
        return {Up("SoundOn"), Up("SoundOff"), Up("VibrationOn"), Up("VibrationOff"),
                device().ListenerVolume()};
    }
    engine::audio::AudioDevice& device() { return audio.device(); }

    uitest::UiContent content;
    engine::Runtime runtime;
    // Built from runtime, so it has to be declared after it. The null device still keeps the
    // listener volume, which is the one thing these tests ask of it.
    engine::audio::AudioSystem& audio = runtime.AddSystem<engine::audio::AudioSystem>(
        std::make_unique<engine::audio::NullAudioDevice>());
    GameObject* root = nullptr;
};

TEST_F(SettingsPanelViewTest, FirstStartWithNothingStoredShowsBothOnAndFullVolume) {
    Open();
    EXPECT_EQ(Now(), kAllOn);
    EXPECT_FALSE(SaveManager::HasKey(Keys::SOUNDS_ENABLED));  // reading stores nothing
    EXPECT_FALSE(SaveManager::HasKey(Keys::VIBRATION_ENABLED));
}

TEST_F(SettingsPanelViewTest, FirstStartFollowsTheStoredChoices) {
    struct Case {
        bool sound, vibration;
        Shown shown;
    };
    // The three combinations besides both on. Each pass stores its choices before Open, because
    // the new panel reads them in its first frame: sound false and vibration true gives volume 0
    // with only the vibration picture on.
    for (const Case& c : {Case{false, true, {false, true, true, false, 0.0f}},
                          Case{true, false, {true, false, false, true, 1.0f}},
                          Case{false, false, {false, true, false, true, 0.0f}}}) {
        SaveManager::SaveValue(Keys::SOUNDS_ENABLED, c.sound);
        SaveManager::SaveValue(Keys::VIBRATION_ENABLED, c.vibration);
        Open();
        EXPECT_EQ(Now(), c.shown) << "stored sound " << c.sound << " vibration " << c.vibration;
    }
}

TEST_F(SettingsPanelViewTest, PressingSoundTwiceReturnsEverything) {
    Open();
    Click("SoundSwitch");
    EXPECT_EQ(Now(), (Shown{false, true, true, false, 0.0f}));
    // The default passed in is the opposite of the expected answer, so a key that was never stored
    // fails the check instead of passing by default.
    EXPECT_FALSE(SaveManager::LoadValue(Keys::SOUNDS_ENABLED, true));
    // A switch stores its own choice and leaves the key of the other one unwritten.
    EXPECT_FALSE(SaveManager::HasKey(Keys::VIBRATION_ENABLED));

    Click("SoundSwitch");
    EXPECT_EQ(Now(), kAllOn);
    EXPECT_TRUE(SaveManager::LoadValue(Keys::SOUNDS_ENABLED, false));
}

TEST_F(SettingsPanelViewTest, PressingVibrationTwiceReturnsEverythingAndLeavesTheVolume) {
    Open();
    Click("VibrationSwitch");
    // Only the vibration pair changes places; the volume stays at 1 because it belongs to the
    // sound switch.
    EXPECT_EQ(Now(), (Shown{true, false, false, true, 1.0f}));
    EXPECT_FALSE(SaveManager::LoadValue(Keys::VIBRATION_ENABLED, true));
    EXPECT_FALSE(SaveManager::HasKey(Keys::SOUNDS_ENABLED));

    Click("VibrationSwitch");
    EXPECT_EQ(Now(), kAllOn);
    EXPECT_TRUE(SaveManager::LoadValue(Keys::VIBRATION_ENABLED, false));
}

// The switches read the store, not the pictures: a choice changed elsewhere is flipped.
TEST_F(SettingsPanelViewTest, ASwitchFlipsTheStoredChoiceNotWhatThePanelLastShowed) {
    Open();
    SaveManager::SaveValue(Keys::SOUNDS_ENABLED, false);
    // The panel still shows sound on while the store says false. Flipping the store gives true and
    // ends at kAllOn; flipping the picture would have stored false and muted the sound.
    Panel().SoundButton();
    EXPECT_EQ(Now(), kAllOn);
    EXPECT_TRUE(SaveManager::LoadValue(Keys::SOUNDS_ENABLED, false));
}

TEST_F(SettingsPanelViewTest, StoredChoicesSurviveANewPanel) {
    Open();
    Click("SoundSwitch");
    Click("VibrationSwitch");
    // Set wrong on purpose: the new panel has to bring the volume back to 0 from the stored
    // choice, not find it there.
    device().SetListenerVolume(1.0f);
    Open();
    EXPECT_EQ(Now(), (Shown{false, true, false, true, 0.0f}));
}

// A plain TEST, because the fixture adds an audio system to its runtime as one of its members.
TEST(SettingsPanelViewNoAudioTest, WithoutAnAudioSystemThePicturesStillFollow) {
    uitest::UiContent content;
    engine::Runtime runtime;
    SaveManager::UseStore(content.dir / "save.json");
    GameObject* root = content.Build("Settings.json", kPanel);
    ASSERT_NE(root, nullptr);
    runtime.Step(kDt);
    // With no listener volume to set, the press still has to change the pictures and store the
    // choice.
    root->GetComponent<SettingsPanelView>()->SoundButton();
    EXPECT_FALSE(uitest::Find(root, "SoundOn")->activeSelf());
    EXPECT_TRUE(uitest::Find(root, "SoundOff")->activeSelf());
    EXPECT_FALSE(SaveManager::LoadValue(Keys::SOUNDS_ENABLED, true));
}

}  // namespace
