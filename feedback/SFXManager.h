// SFXManager: plays the sounds of the sound list by name or index, once, at the listener.
//
// The player's "SoundsEnabled" choice is read from the save store before every sound played
// by name or index (absent means on). Keys bound to sounds play them regardless of that
// choice, for testing sounds by hand; only the master listener volume silences those. They
// are for developers: a release build hears them only with the sound list's debugKeysEnabled
// (--dev). A key-down without a key (a typed character) plays nothing.
#pragma once

#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "feedback/SoundConfig.h"

class SFXManager : public Vellmark::Core::Singleton<SFXManager> {
public:
    void Awake() override;
    void Update() override;

    void PlayClipAtPointByName(const std::string& soundName);
    void PlayClipAtPointWithIndex(int clipIndex);
    // The debug key trigger: every sound bound to `key`, in list order.
    void OnDebugKey(engine::Key key);
    // Whether the keyboard reaches the sounds' keys: always in a debug build.
    bool DebugKeysAllowed() const;

    engine::Ref<engine::Transform> audioListenerTr;
    std::shared_ptr<Vellmark::SO::SoundConfig> soundConfig;

private:
    void PlayClipAtPointWithInfo(const Vellmark::SO::AudioClipInfo& soundInfo);
    void SetAudioListenerTr();
};
