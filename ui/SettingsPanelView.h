// SettingsPanelView: the settings panel, with the sound and vibration switches.
//
// Both choices live only in the save store ("SoundsEnabled", "VibrationsEnabled", on when
// absent) and are read afresh at every use. Sound sets the global listener volume (1 or 0)
// when there is an audio system; vibration is read by the haptic manager itself. Each switch
// shows its "on" or its "off" picture; an empty picture slot is skipped.
#pragma once

#include "engine/core/Ref.h"
#include "ui/ViewBase.h"

namespace engine {
class GameObject;
}

struct UiContentAccess;

class SettingsPanelView : public Vellmark::UIViewManager::ViewBase {
public:
    void Start() override;

    // Bound to the switches' buttons: each flips its stored choice and its pictures.
    void SoundButton();
    void VibrationButton();

private:
    friend struct ::UiContentAccess;  // content files fill the pictures

    static bool IsSoundOn();
    static bool IsVibrationOn();
    static void SetListenerVolume(bool soundOn);
    void ShowSound(bool soundOn);
    void ShowVibration(bool vibrationOn);

    engine::Ref<engine::GameObject> soundOnImg;
    engine::Ref<engine::GameObject> soundOffImg;
    engine::Ref<engine::GameObject> vibrationOnImg;
    engine::Ref<engine::GameObject> vibrationOffImg;
};
