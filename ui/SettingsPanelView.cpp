/*
 * Keeps the switch pictures and the listener volume in step with the stored choices. Start applies
 * what is saved, and each button handler reads the old value, shows and applies its opposite, then
 * stores it. No copy is held in the panel, so the save store alone decides the next flip.
 */
#include "ui/SettingsPanelView.h"

#include "core/Keys.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodRegistry.h"
#include "services/save/SaveManager.h"

using Vellmark::SaveManager::SaveManager;

ENGINE_REGISTER_METHOD(SettingsPanelView, SoundButton);
ENGINE_REGISTER_METHOD(SettingsPanelView, VibrationButton);

namespace {

// Tests the reference first, so a panel may leave out a picture.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void SettingsPanelView::Start() {
    bool sound = IsSoundOn();
    ShowSound(sound);
    SetListenerVolume(sound);
    ShowVibration(IsVibrationOn());
}

void SettingsPanelView::SoundButton() {
    // Read once before saving, so the pictures, the volume and the stored value all use the same
    // opposite.
    bool wasOn = IsSoundOn();
    ShowSound(!wasOn);
    SetListenerVolume(!wasOn);
    SaveManager::SaveValue(Keys::SOUNDS_ENABLED, !wasOn);
}

void SettingsPanelView::VibrationButton() {
    bool wasOn = IsVibrationOn();
    ShowVibration(!wasOn);
    SaveManager::SaveValue(Keys::VIBRATION_ENABLED, !wasOn);
}

bool SettingsPanelView::IsSoundOn() {
    return SaveManager::LoadValue(Keys::SOUNDS_ENABLED, true);
}

bool SettingsPanelView::IsVibrationOn() {
    return SaveManager::LoadValue(Keys::VIBRATION_ENABLED, true);
}

void SettingsPanelView::SetListenerVolume(bool soundOn) {
    // Without an audio system only the volume change is skipped; the choice is still shown and
    // saved.
    if (engine::audio::AudioSystem* audio = engine::audio::AudioSystem::Find())
        audio->device().SetListenerVolume(soundOn ? 1.0f : 0.0f);
}

void SettingsPanelView::ShowSound(bool soundOn) {
    SetActive(soundOnImg, soundOn);
    SetActive(soundOffImg, !soundOn);
}

void SettingsPanelView::ShowVibration(bool vibrationOn) {
    SetActive(vibrationOnImg, vibrationOn);
    SetActive(vibrationOffImg, !vibrationOn);
}
