/*
 * Drives an SFXManager through its three ways of playing a sound, by name, by list index and by
 * debug key, and reads the outcome from a recording audio device. The fixture builds a runtime, a
 * temporary save store, a four-entry sound list and a listener, then activates the manager once
 * its fields are filled. Tests change the shared config, the saved sound switch or the listener
 * between calls to show which of them are read at the time of playing. The last tests cover puzzle
 * events and a manager that starts without a listener.
 */
#include <gtest/gtest.h>

#include "core/GameEventHub.h"
#include "core/Keys.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "feedback/SFXManager.h"
#include "feedback/SoundFeedback.h"
#include "services/save/SaveManager.h"
#include "tests/feedback/RecordingAudioDevice.h"
#include "tests/services/save/TempDir.h"

using engine::Key;
using Vellmark::SaveManager::SaveManager;
using Vellmark::SO::AudioClipInfo;
using Vellmark::SO::SoundConfig;

using Vellmark::SaveManager::Testing::TempDir;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The recording device is checked by clip name, so the hundred constant samples are mere filler.
std::shared_ptr<const engine::audio::AudioClip> Clip(const char* name) {
    auto clip = std::make_shared<engine::audio::AudioClip>();
    clip->name = name;
    clip->samples.assign(100, 1000);
    return clip;
}

// A null clip name gives an entry with no audio clip, as the "Silent" sound needs.
AudioClipInfo Sound(const char* name, const char* clip, float volume, Key key = Key::None) {
    return {name, volume, key, clip ? Clip(clip) : nullptr};
}

// A manager with a listener at (1, 2, 3) and a small sound list, over a recording device.
class SFXManagerTest : public ::testing::Test {
protected:
    SFXManagerTest() {
        // The save store is shared by the whole process, so each test points it at its own
        // directory and starts with no saved settings.
        SaveManager::UseStore(dir.Path() / "save.json");
        // The audio system takes ownership of the device. The raw pointer kept here is good only
        // while the runtime lives.
        device =
            &runtime.AddSystem<engine::audio::AudioSystem>(std::make_unique<RecordingAudioDevice>())
                 .device();
        config->allSounds = {
            Sound("UI_ButtonClick", "click", 0.5f, Key::Num1),
            Sound("UI_ButtonClick", "second click", 0.9f),  // only the first is played by name
            Sound("Pop", "pop", 0.3f, Key::Num1),           // same key as the click
            Sound("Silent", nullptr, 1.0f, Key::Num2),      // no clip
        };
        config->debugKeysEnabled = true;  // as --dev leaves it
        engine::GameObject* listener = engine::GameObject::Create("Listener");
        listener->transform()->SetPosition({1, 2, 3});
        engine::GameObject* object = engine::GameObject::Create("SFX");
        // The object is inactive while the component is added, so the manager does not start up
        // before its config and listener are assigned.
        object->SetActive(false);
        manager = object->AddComponent<SFXManager>();
        manager->soundConfig = config;
        manager->audioListenerTr = engine::Ref<engine::Transform>(listener->transform());
        object->SetActive(true);
        runtime.Step(kDt);
    }
    // The cast holds because the constructor installs a RecordingAudioDevice and no test replaces
    // it.
    const RecordingAudioDevice& Played() const {
        return static_cast<const RecordingAudioDevice&>(*device);
    }
    std::vector<std::string> Clips() const { return Played().Clips(); }

    TempDir dir;
    engine::Runtime runtime;
    engine::audio::AudioDevice* device = nullptr;
    std::shared_ptr<SoundConfig> config = std::make_shared<SoundConfig>();
    SFXManager* manager = nullptr;
};

TEST_F(SFXManagerTest, ByNamePlaysTheFirstExactMatchAtTheListenerWithItsVolume) {
    manager->PlayClipAtPointByName("UI_ButtonClick");
    ASSERT_EQ(Played().plays.size(), 1u);
    EXPECT_EQ(Played().plays[0].clip, "click");
    EXPECT_EQ(Played().plays[0].volume, 0.5f);
    EXPECT_EQ(Played().plays[0].position, glm::vec3(1, 2, 3));

    // Wrong case, a trailing space, an empty name and an unknown name all miss, so the count stays
    // at one.
    for (const char* miss : {"ui_buttonclick", "UI_ButtonClick ", "", "Missing"})
        manager->PlayClipAtPointByName(miss);
    EXPECT_EQ(Played().plays.size(), 1u);
}

TEST_F(SFXManagerTest, ByIndexPlaysThatEntryAndIgnoresIndicesOutside) {
    // Indices -1, 4 and 100 lie outside the four entries and 3 has no clip, which leaves 1 and 2.
    // Index 1 is the duplicate name that playing by name cannot reach.
    for (int index : {-1, 1, 2, 3, 4, 100})
        manager->PlayClipAtPointWithIndex(index);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"second click", "pop"}));
}

TEST_F(SFXManagerTest, SoundsEnabledIsReadAtEveryPlay) {
    manager->PlayClipAtPointByName("Pop");  // absent from the store: on
    // Both calls made while the switch is off are dropped, not queued, so only the first and last
    // "Pop" are heard.
    SaveManager::SaveValue(Keys::SOUNDS_ENABLED, false);
    manager->PlayClipAtPointByName("Pop");
    manager->PlayClipAtPointWithIndex(0);
    SaveManager::SaveValue(Keys::SOUNDS_ENABLED, true);
    manager->PlayClipAtPointByName("Pop");
    EXPECT_EQ(Clips(), (std::vector<std::string>{"pop", "pop"}));
}

TEST_F(SFXManagerTest, ADebugKeyPlaysEveryEntryWithThatKeyInListOrderEvenWithSoundOff) {
    SaveManager::SaveValue(Keys::SOUNDS_ENABLED, false);
    // Num1 belongs to entries 0 and 2. The duplicate click between them has no key and stays
    // silent.
    runtime.input().KeyDown(Key::Num1);
    runtime.Step(kDt);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"click", "pop"}));
    runtime.Step(kDt);  // held, not pressed again
    EXPECT_EQ(Played().plays.size(), 2u);
}

// The keys are a developer's: a player's release build without --dev never hears them.
TEST_F(SFXManagerTest, WithoutTheDebugKeysSwitchOnlyADebugBuildPlaysTheKeys) {
    // The manager holds this same config object, so the change reaches it without a restart.
    config->debugKeysEnabled = false;
#ifdef NDEBUG
    const std::vector<std::string> heard;
#else
    const std::vector<std::string> heard{"click", "pop"};
#endif
    // The expected list doubles as the expected answer: empty when NDEBUG is defined, two clips
    // otherwise.
    EXPECT_EQ(manager->DebugKeysAllowed(), !heard.empty());
    runtime.input().KeyDown(Key::Num1);
    runtime.Step(kDt);
    EXPECT_EQ(Clips(), heard);
    manager->PlayClipAtPointByName("Pop");  // the game's own sounds are not touched
    EXPECT_EQ(Clips().back(), "pop");
}

TEST_F(SFXManagerTest, KeysThatNoEntryCarriesAndTheNoKeyCodePlayNothing) {
    runtime.input().KeyDown(Key::Q);
    runtime.input().KeyDown(Key::Num2);  // an entry without a clip
    runtime.Step(kDt);
    // The second click entry carries Key::None, so this call would play it if None were matched
    // like an ordinary key.
    manager->OnDebugKey(Key::None);
    manager->OnDebugKey(Key::Z);
    EXPECT_TRUE(Played().plays.empty());
}

TEST_F(SFXManagerTest, ASoundPlaysWhereTheListenerIsAtTheCall) {
    manager->PlayClipAtPointByName("Pop");
    // Moving the listener leaves the position already recorded for the first play unchanged.
    manager->audioListenerTr->SetPosition({5, 0, 0});
    manager->PlayClipAtPointByName("Pop");
    ASSERT_EQ(Played().plays.size(), 2u);
    EXPECT_EQ(Played().plays[0].position, glm::vec3(1, 2, 3));
    EXPECT_EQ(Played().plays[1].position, glm::vec3(5, 0, 0));
}

TEST_F(SFXManagerTest, WithoutAListenerTheKeyPathWarnsAndTheOthersPlayNothing) {
    manager->audioListenerTr.Reset();
    engine::ScopedLogCapture log;
    manager->PlayClipAtPointByName("Pop");
    manager->PlayClipAtPointWithIndex(0);
    // Checked before the key call, since that one does log a warning.
    EXPECT_TRUE(log->entries.empty());
    manager->OnDebugKey(Key::Num1);
    EXPECT_TRUE(Played().plays.empty());
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Warning, "Please assign a AudioListener transform !"));
}

TEST_F(SFXManagerTest, ThePuzzleEventsPlayTheirSounds) {
    // The fixture's list lacks the puzzle sounds, so it is replaced before the events are raised.
    config->allSounds = {Sound("ScrewOut", "screw", 1), Sound("TileSlide", "tile", 1),
                         Sound("LevelWon", "won", 1)};
    // SoundFeedback is not handed a manager, so the shared instance is set before it is created.
    SFXManager::SetInstance(manager);
    engine::GameObject::Create("Feedback")->AddComponent<SoundFeedback>();
    // Null arguments are enough here, as the sound does not depend on which screw or tile raised
    // the event.
    GameEventHub::ClickedScrewEvent.Invoke(nullptr);
    GameEventHub::TileRemovedEvent.Invoke(nullptr);
    GameEventHub::GameSuccessEvent.Invoke();
    EXPECT_EQ(Clips(), (std::vector<std::string>{"screw", "tile", "won"}));
}

// This test does without the fixture, which would assign a listener and so bypass the search for a
// camera.
TEST(SFXManagerCreationTest, FindsTheMainCameraOrWarnsAndLogsTheSoundCount) {
    engine::Runtime runtime;
    engine::ScopedLogCapture log;
    engine::GameObject* object = engine::GameObject::Create("SFX");
    object->SetActive(false);
    SFXManager* manager = object->AddComponent<SFXManager>();
    manager->soundConfig = std::make_shared<SoundConfig>();
    // Three default entries are enough, because only their number is expected in the log.
    manager->soundConfig->allSounds.resize(3);
    object->SetActive(true);
    // The runtime holds no camera, so the search on activation finds nothing and the reference
    // stays empty.
    EXPECT_FALSE(manager->audioListenerTr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "There is no camera with tag 'MainCamera'. Please assign a "
                              "AudioListener transform to audioListenerTr"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "3"));
}

}  // namespace
