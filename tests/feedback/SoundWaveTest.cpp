// What the player hears, written to a file by OpenAL Soft's wave-file driver.
//
// The driver is chosen when OpenAL first starts in the process, so every case of this
// program shares one configuration and one output file, rewritten each time a device opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "core/Keys.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/GameObject.h"
#include "feedback/GameSounds.h"
#include "feedback/SFXManager.h"
#include "services/save/SaveManager.h"
#include "tests/services/save/TempDir.h"

using Vellmark::SaveManager::SaveManager;

using Vellmark::SaveManager::Testing::TempDir;

namespace {

// The driver's output file; the environment is set before OpenAL first reads it.
const std::filesystem::path& WaveFile() {
    static TempDir dir;
    static const std::filesystem::path file = [] {
        std::filesystem::path out = dir.Path() / "out.wav";
        std::filesystem::path conf = dir.Path() / "alsoft.conf";
        std::ofstream(conf) << "[wave]\nfile = " << out.string() << "\n";
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        return out;
    }();
    return file;
}

// The loudest sample of a float WAV file (the data chunk to the end of the file).
float PeakOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t data = bytes.find("data");
    if (data == std::string::npos) return -1.0f;
    float peak = 0.0f;
    for (size_t at = data + 8; at + 4 <= bytes.size(); at += 4) {
        float sample;
        std::memcpy(&sample, bytes.data() + at, 4);
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

class SoundWaveTest : public ::testing::Test {
protected:
    SoundWaveTest() {
        WaveFile();
        SaveManager::UseStore(save.Path() / "save.json");
        auto config = std::make_shared<Vellmark::SO::SoundConfig>();
        for (auto& clip : GameSounds::Make())
            if (clip.name == GameSounds::BUTTON_CLICK)
                config->allSounds.push_back(
                    {clip.name, 1.0f, engine::Key::None,
                     std::make_shared<const engine::audio::AudioClip>(std::move(clip))});
        engine::GameObject* object = engine::GameObject::Create("SFX");
        object->SetActive(false);
        manager = object->AddComponent<SFXManager>();
        manager->soundConfig = config;
        manager->audioListenerTr = engine::Ref<engine::Transform>(object->transform());
        object->SetActive(true);
    }

    // Opens the wave device, plays the click, lets the driver write a quarter second of
    // output, and closes the device so the file is complete.
    float PlayClickAndRecord() {
        auto device = engine::audio::OpenAlDevice::Open(nullptr);
        if (!device) return -1.0f;
        runtime->AddSystem<engine::audio::AudioSystem>(std::move(device));
        manager->PlayClipAtPointByName(GameSounds::BUTTON_CLICK);
        for (int i = 0; i < 15; ++i) {
            runtime->Step(1.0f / 60.0f);
            std::this_thread::sleep_for(
                std::chrono::milliseconds(17));  // the driver runs in real time
        }
        runtime.reset();
        return PeakOf(WaveFile());
    }

    TempDir save;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    SFXManager* manager = nullptr;
};

TEST_F(SoundWaveTest, APlayedClickIsInTheWrittenFile) {
    EXPECT_GT(PlayClickAndRecord(), 0.05f);
}

TEST_F(SoundWaveTest, WithSoundsSwitchedOffNothingIsHeard) {
    SaveManager::SaveValue(Keys::SOUNDS_ENABLED, false);
    EXPECT_EQ(PlayClickAndRecord(), 0.0f);
}

}  // namespace
