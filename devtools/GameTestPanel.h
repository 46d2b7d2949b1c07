// GameTestPanel: the developers' and testers' panel over the running game.
//
// Every control of the panel is wired in content to one of the operations below; the panel
// only reads the controls' values and writes their labels. It changes the game speed (time
// scale, and the physics step with it), toggles the frame-time overlay on the game manager's
// object, sets the dollar balance, starts a typed level, wins or fails the level, moves the
// virtual camera's follow and aim offsets, and wipes the save store.
//
// A typed level number n (1-based, as the player counts) becomes the level played now: the
// progress moves there (counter and position together, as --level does) and the level loads
// at once, even when it is the one on the board, and the panels and the label follow. A number
// outside 1..(enabled levels) logs a warning and changes nothing, as does text that is not a
// number. A wiped store keeps what objects hold in memory; they write it back on their next
// save.
//
// Each time it is enabled it takes the camera's offsets as the defaults its resets restore;
// on its first frame it brings the sliders and their labels (each slider's first child) in
// line with them.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
class Slider;
class Text;
namespace vcam {
class VirtualCamera;
}
}  // namespace engine

namespace Managers {
class GameManager;
class LevelManager;
}  // namespace Managers

class GameTestPanel : public engine::Behaviour {
public:
    static constexpr float kPhysicsStep = 0.02f;
    static constexpr const char* kNoCamera = "Virtual camera is null";
    static constexpr const char* kNoUpgrades =
        "Please implement your upgrade system in to test panel";

    void OnEnable() override { SetSettingsPanelValues(); }
    void Start() override;

    void SetGameSpeed();
    void ResetGameSpeed();
    void SetFPSCounter();
    void UpdateMoneyValue();
    void LoadCustomLevel();
    void LevelCompleted();
    void LevelFailed();
    void SetFireRateLevel();
    void SetDamageLevel();
    void SetRangeLevel();
    void SetIncomeLevel();
    void SetCamOffSetValues();
    void ResetTrackOffSetToDefaults();
    void ResetLookAimOffSetToDefaults();
    void ResetCamToDefaults();
    void ClearSaveData();

    // A slider's label text: at least one integer digit, at most one decimal ("0.#").
    static std::string FormatSliderValue(float value);

    // Filled by the injection container.
    engine::Ref<Managers::LevelManager> levelManager;
    engine::Ref<Managers::GameManager> gameManager;

    engine::Ref<engine::vcam::VirtualCamera> gameVirtualCam;
    engine::Ref<engine::Slider> camFollowOffSetSliderX, camFollowOffSetSliderY,
        camFollowOffSetSliderZ;
    engine::Ref<engine::Slider> camLookAimOffSetSliderX, camLookAimOffSetSliderY,
        camLookAimOffSetSliderZ;
    engine::Ref<engine::InputField> moneyInputField;
    engine::Ref<engine::InputField> fireRateInputField, damageInputField, rangeInputField,
        incomeInputField;
    engine::Ref<engine::Text> currentFireRateText, currentDamageText, currentRangeText,
        currentIncomeText;
    engine::Ref<engine::InputField> customLevelInputField;
    engine::Ref<engine::Slider> gameSpeedSlider;
    engine::Ref<engine::Text> counterButtonText;

    glm::vec3 defTranspose{0.0f};
    glm::vec3 defComposer{0.0f};
    bool isOverridingSaves = false;

private:
    void SetSettingsPanelValues();
    void SetUpgradeLevel(const engine::Ref<engine::InputField>& field,
                         const engine::Ref<engine::Text>& label);
    void StartLevelNumber(int number);
    // The camera's offset and its three sliders to `value`.
    void ResetOffset(glm::vec3 engine::vcam::VirtualCamera::*offset, glm::vec3 value,
                     const engine::Ref<engine::Slider>& x, const engine::Ref<engine::Slider>& y,
                     const engine::Ref<engine::Slider>& z);
};
