/*
 * Turns a name, an index or a pressed key into one sound played at the listener's position. A name
 * is resolved to an index, and that path reads the saved sound setting; keys take a separate path
 * that does not. Both need audioListenerTr, which Awake looks up, and both play nothing for an
 * entry without a clip.
 */
#include "feedback/SFXManager.h"

#include "core/Keys.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "services/save/SaveManager.h"

using Vellmark::SO::AudioClipInfo;

void SFXManager::Awake() {
    SetAudioListenerTr();
    engine::Log::Info(std::to_string(soundConfig ? soundConfig->allSounds.size() : 0));
}

// A listener set beforehand wins over the main camera. If neither exists the reference stays
// empty: sounds asked for by name or index are then dropped silently, while those played by key
// log a warning.
void SFXManager::SetAudioListenerTr() {
    if (audioListenerTr) return;
    if (engine::Camera* camera = engine::Camera::main(gameObject()->runtime())) {
        audioListenerTr = engine::Ref<engine::Transform>(camera->transform());
        return;
    }
    engine::Log::Warning(
        "There is no camera with tag 'MainCamera'. Please assign a AudioListener transform to "
        "audioListenerTr");
}

bool SFXManager::DebugKeysAllowed() const {
#ifdef NDEBUG
    return soundConfig && soundConfig->debugKeysEnabled;
#else
    return soundConfig != nullptr;
#endif
}

void SFXManager::Update() {
    // Also false when soundConfig is null, so the loop below can dereference it.
    if (!DebugKeysAllowed()) return;
    const engine::Input& input = gameObject()->runtime().input();
    for (const AudioClipInfo& info : soundConfig->allSounds)
        if (info.keyCode != engine::Key::None && input.GetKeyDown(info.keyCode))
            PlayClipAtPointWithInfo(info);
}

void SFXManager::OnDebugKey(engine::Key key) {
    // Sounds with no key carry Key::None, so without this test a keyless press would play all of
    // them.
    if (!soundConfig || key == engine::Key::None) return;
    for (const AudioClipInfo& info : soundConfig->allSounds)
        if (info.keyCode == key) PlayClipAtPointWithInfo(info);
}

void SFXManager::PlayClipAtPointByName(const std::string& soundName) {
    if (!soundConfig) return;
    const auto& sounds = soundConfig->allSounds;
    // The first match wins, so a later entry with the same name is reachable by index alone. An
    // unknown name plays nothing.
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (sounds[i].soundName != soundName) continue;
        PlayClipAtPointWithIndex(static_cast<int>(i));
        return;
    }
}

void SFXManager::PlayClipAtPointWithIndex(int clipIndex) {
    // With three sounds, 0 to 2 pass; -1 and 3 return without a sound.
    if (!soundConfig || clipIndex < 0 ||
        static_cast<size_t>(clipIndex) >= soundConfig->allSounds.size())
        return;
    const AudioClipInfo& info = soundConfig->allSounds[static_cast<size_t>(clipIndex)];
    bool soundsOn = Vellmark::SaveManager::SaveManager::LoadValue(Keys::SOUNDS_ENABLED, true);
    if (!soundsOn || !info.audioClip || !audioListenerTr) return;
    engine::audio::AudioSystem::PlayClipAtPoint(info.audioClip, audioListenerTr->position(),
                                                info.volume);
}

void SFXManager::PlayClipAtPointWithInfo(const AudioClipInfo& soundInfo) {
    if (!audioListenerTr) {
        engine::Log::Warning("Please assign a AudioListener transform !");
        return;
    }
    if (!soundInfo.audioClip) return;
    engine::audio::AudioSystem::PlayClipAtPoint(soundInfo.audioClip, audioListenerTr->position(),
                                                soundInfo.volume);
}
