// The click sound of the interface's buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "feedback/SFXManager.h"
#include "services/save/SaveManager.h"
#include "tests/services/save/TempDir.h"
#include "ui/VellmarkUIButton.h"

using engine::GameObject;
using Vellmark::SaveManager::SaveManager;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Keeps the names of the clips it is asked to play.
class ClipRecorder final : public engine::audio::AudioDevice {
public:
    explicit ClipRecorder(std::vector<std::string>& played) : played_(played) {}
    // Keeps only the clip's name; position and volume are dropped, so these tests cannot tell how
    // loud or where a sound was played.
    void PlayOnce(const std::shared_ptr<const engine::audio::AudioClip>& clip, glm::vec3,
                  float) override {
        played_.push_back(clip->name);
    }
    void Reclaim() override {}
    size_t LiveSources() const override { return 0; }
    void SetListenerVolume(float) override {}
    float ListenerVolume() const override { return 1.0f; }
    void SetListenerPosition(glm::vec3) override {}
    glm::vec3 ListenerPosition() const override { return glm::vec3{0.0f}; }

private:
    std::vector<std::string>& played_;
};

// A sound manager whose list has the click, over a device that records what plays.
class VellmarkUIButtonTest : public ::testing::Test {
protected:
    VellmarkUIButtonTest() {
        // Points saving at the temporary folder before the sound manager is created, so settings
        // written by a test stay out of any real save file.
        SaveManager::UseStore(dir.Path() / "save.json");
        runtime.AddSystem<engine::audio::AudioSystem>(std::make_unique<ClipRecorder>(played));
        auto clip = std::make_shared<engine::audio::AudioClip>();
        clip->name = "click";
        clip->samples.assign(100, 1000);
        auto config = std::make_shared<Vellmark::SO::SoundConfig>();
        config->allSounds = {{VellmarkUIButton::kClickSound, 1.0f, engine::Key::None, clip}};
        GameObject* object = GameObject::Create("SFX");
        // The manager is held inactive until its sound list and listener are assigned, so it does
        // not wake without them.
        object->SetActive(false);
        auto* sounds = object->AddComponent<SFXManager>();
        sounds->soundConfig = config;
        sounds->audioListenerTr = engine::Ref<engine::Transform>(object->transform());
        object->SetActive(true);
        // One frame lets the manager finish its first-frame work before a test presses anything.
        runtime.Step(kDt);
    }

    // A button with the click sound on the same object.
    engine::Button* MakeButton(bool playSoundOnClick = true) {
        GameObject* object = GameObject::Create("Button");
        auto* button = object->AddComponent<engine::Button>();
        // The Button is added first, so it is there to be found when this component arrives. The
        // flag is set after AddComponent returns, on an active object, so it has to be read later
        // than creation.
        object->AddComponent<VellmarkUIButton>()->playSoundOnClick = playSoundOnClick;
        return button;
    }

    Vellmark::SaveManager::Testing::TempDir dir;
    engine::Runtime runtime;
    std::vector<std::string> played;
};

TEST_F(VellmarkUIButtonTest, AClickPlaysTheClickSoundUnlessTheButtonIsSilent) {
    struct Case {
        bool playSoundOnClick;
        std::vector<std::string> played;
    };
    for (const Case& c : {Case{true, {"click"}}, Case{false, {}}}) {
        played.clear();
        // No frame runs between creation and the press, so the button must already be listening by
        // then.
        MakeButton(c.playSoundOnClick)->Press();
        EXPECT_EQ(played, c.played) << "playSoundOnClick " << c.playSoundOnClick;
    }
}

TEST_F(VellmarkUIButtonTest, SoundsSwitchedOffByThePlayerKeepClicksSilent) {
    // The manager is already awake at this point, so the saved setting has to take effect without
    // a restart.
    SaveManager::SaveValue(Keys::SOUNDS_ENABLED, false);
    MakeButton()->Press();
    EXPECT_TRUE(played.empty());
}

TEST_F(VellmarkUIButtonTest, WithoutAButtonItListensToNothingButAClickByHandStillSounds) {
    auto* lone = GameObject::Create("Lone")->AddComponent<VellmarkUIButton>();
    runtime.Step(kDt);
    EXPECT_TRUE(played.empty());
    // Calling the handler directly takes the same path as a real click and plays exactly one
    // sound, with the flag left at its default.
    lone->ButtonOnClick();
    EXPECT_EQ(played, std::vector<std::string>{"click"});
}

TEST_F(VellmarkUIButtonTest, ItStopsListeningWhenDestroyed) {
    engine::Button* button = MakeButton();
    // Removes just the sound component, at once and not at the end of the frame. The Button
    // survives, so its listener count can be read and it can still be pressed.
    engine::DestroyImmediate(button->GetComponent<VellmarkUIButton>());
    EXPECT_EQ(button->onClick.runtimeListenerCount(), 0u);
    button->Press();
    EXPECT_TRUE(played.empty());
}

}  // namespace
