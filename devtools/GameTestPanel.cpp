/*
 * Carries out the test panel's controls, which content binds through the method names registered
 * below. Handlers that take a value read it from a slider or parse it from an input field, then
 * act on the runtime's clock, the currencies, the level flow or the camera. Text that does not
 * parse ends the handler before it changes anything. The camera offsets recorded on enable are the
 * defaults that Start pushes back through the resets, which is how the sliders and labels get
 * their first values.
 */
#include "devtools/GameTestPanel.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "economy/CurrencyManager.h"
#include "engine/base/FloatText.h"
#include "engine/base/Log.h"
#include "engine/console/FPSDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vcam/VirtualCamera.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "services/save/SaveManager.h"

ENGINE_REGISTER_METHOD(GameTestPanel, SetGameSpeed);
ENGINE_REGISTER_METHOD(GameTestPanel, ResetGameSpeed);
ENGINE_REGISTER_METHOD(GameTestPanel, SetFPSCounter);
ENGINE_REGISTER_METHOD(GameTestPanel, UpdateMoneyValue);
ENGINE_REGISTER_METHOD(GameTestPanel, LoadCustomLevel);
ENGINE_REGISTER_METHOD(GameTestPanel, LevelCompleted);
ENGINE_REGISTER_METHOD(GameTestPanel, LevelFailed);
ENGINE_REGISTER_METHOD(GameTestPanel, SetFireRateLevel);
ENGINE_REGISTER_METHOD(GameTestPanel, SetDamageLevel);
ENGINE_REGISTER_METHOD(GameTestPanel, SetRangeLevel);
ENGINE_REGISTER_METHOD(GameTestPanel, SetIncomeLevel);
ENGINE_REGISTER_METHOD(GameTestPanel, SetCamOffSetValues);
ENGINE_REGISTER_METHOD(GameTestPanel, ResetTrackOffSetToDefaults);
ENGINE_REGISTER_METHOD(GameTestPanel, ResetLookAimOffSetToDefaults);
ENGINE_REGISTER_METHOD(GameTestPanel, ResetCamToDefaults);
ENGINE_REGISTER_METHOD(GameTestPanel, ClearSaveData);

namespace {

using engine::InputField;
using engine::Ref;
using engine::Slider;
using engine::Text;

// Strips spaces only, and returns a view into the caller's text, which must outlive the result.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The whole text as a number, or nothing: "12abc" is not 12.
template <class T>
std::optional<T> ParseNumber(const Ref<InputField>& field) {
    const InputField* input = field.Get();
    if (!input) return std::nullopt;
    std::string_view text = Trimmed(input->text());
    // std::from_chars accepts a minus sign but no plus, so one leading plus is dropped and "+5"
    // reads as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
        // Infinity and NaN are turned down, so they can never reach a balance.
        if (!engine::ParseFloatText(text, value) || !std::isfinite(value)) return std::nullopt;
    } else {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // For an int, "3.5" stops at the dot and is refused because text is left over; a number
        // too large for the type is refused through the error code.
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
    }
    return value;
}

// A missing slider counts as 0.
float ValueOf(const Ref<Slider>& slider) {
    const Slider* s = slider.Get();
    return s ? s->value() : 0.0f;
}

// The label on the slider's first child.
void WriteLabel(const Ref<Slider>& slider) {
    Slider* s = slider.Get();
    if (!s || s->transform()->childCount() == 0) return;
    if (auto* label = s->transform()->GetChild(0)->gameObject()->GetComponent<Text>())
        label->SetText(GameTestPanel::FormatSliderValue(s->value()));
}

void SetSliders(const Ref<Slider>& x, const Ref<Slider>& y, const Ref<Slider>& z, glm::vec3 value) {
    const Ref<Slider>* sliders[] = {&x, &y, &z};
    for (int i = 0; i < 3; ++i)
        if (Slider* s = sliders[i]->Get()) s->SetValue(value[i]);
    // The labels read the values back from the sliders, so they are written once all three are
    // set.
    for (const Ref<Slider>* s : sliders)
        WriteLabel(*s);
}

glm::vec3 ReadSliders(const Ref<Slider>& x, const Ref<Slider>& y, const Ref<Slider>& z) {
    // Reading also refreshes the labels, which keeps them in step while a slider is being moved.
    for (const Ref<Slider>* s : {&x, &y, &z})
        WriteLabel(*s);
    return {ValueOf(x), ValueOf(y), ValueOf(z)};
}

}  // namespace

std::string GameTestPanel::FormatSliderValue(float value) {
    // 2.25 becomes 22.5, rounds away from zero to 23 and prints as "2.3"; 2.04 becomes 20 and
    // prints as "2", without a decimal.
    double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    char text[48];
    if (rounded == std::floor(rounded))
        std::snprintf(text, sizeof text, "%.0f", rounded);
    else
        std::snprintf(text, sizeof text, "%.1f", rounded);
    return text;
}

// The resets write defTranspose and defComposer to the camera, so OnEnable must have recorded them
// first; otherwise the camera would be sent to zero offsets.
void GameTestPanel::Start() {
    ResetTrackOffSetToDefaults();
    ResetLookAimOffSetToDefaults();
    SetSettingsPanelValues();
}

void GameTestPanel::SetSettingsPanelValues() {
    // While this is up, the money, level and upgrade handlers return at once, so values set on the
    // panel in the meantime would not be taken for input.
    isOverridingSaves = true;
    if (const engine::vcam::VirtualCamera* cam = gameVirtualCam.Get()) {
        defTranspose = cam->followOffset;
        defComposer = cam->aimOffset;
    } else {
        engine::Log::Warning(kNoCamera);
    }
    isOverridingSaves = false;
}

void GameTestPanel::SetGameSpeed() {
    const float speed = ValueOf(gameSpeedSlider);
    engine::Time::State& time = gameObject()->runtime().time();
    time.SetTimeScale(speed);
    // The physics step scales with the speed: at 0.5 it is 0.01 s, so there are still 50 steps per
    // real second, as at normal speed.
    time.SetFixedDeltaTime(speed * kPhysicsStep);
}

void GameTestPanel::ResetGameSpeed() {
    engine::Time::State& time = gameObject()->runtime().time();
    time.SetTimeScale(1.0f);
    time.SetFixedDeltaTime(kPhysicsStep);
    // The slider is moved as well, so it shows the speed now in force.
    if (Slider* slider = gameSpeedSlider.Get()) slider->SetValue(1.0f);
}

void GameTestPanel::SetFPSCounter() {
    const Managers::GameManager* manager = gameManager.Get();
    auto* fps = manager ? manager->gameObject()->GetComponent<engine::FPSDisplay>() : nullptr;
    if (!fps) return;
    const bool on = !fps->enabled();
    fps->SetEnabled(on);
    if (Text* caption = counterButtonText.Get()) caption->SetText(on ? "On" : "Off");
}

void GameTestPanel::UpdateMoneyValue() {
    if (isOverridingSaves) return;
    std::optional<float> wanted = ParseNumber<float>(moneyInputField);
    if (!wanted) return;
    using namespace CurrencySystem;
    CurrencyManager& currencies = CurrencyManager::I();
    CurrencySO* dollar = currencies.GetCurrencySO(CurrencyType::Soft, SoftCurrencyType::Dollar,
                                                  HardCurrencyType::Null);
    const float amount = currencies.GetAmount(dollar);
    // The typed number is the wanted balance, but the manager is given a difference: with 120 held
    // and 50 typed, it adds -70.
    currencies.IncreaseAmount(dollar, *wanted - amount);
}

void GameTestPanel::LoadCustomLevel() {
    if (isOverridingSaves) return;
    std::optional<int> number = ParseNumber<int>(customLevelInputField);
    if (!number) return;
    StartLevelNumber(*number);
}

void GameTestPanel::StartLevelNumber(int number) {
    Managers::LevelManager* levels = levelManager.Get();
    if (!levels) return;
    // Both ends are included: with 20 enabled levels, 1 and 20 load, while 0 and 21 only log.
    if (number < 1 || number > levels->MaxLevelCount()) {
        engine::Log::Warning("Level " + std::to_string(number) + " is not one of the " +
                             std::to_string(levels->MaxLevelCount()) +
                             " enabled levels; nothing loaded");
        return;
    }
    levels->JumpToLevelNumber(number);
    levels->startLevelNumber = number;
    // Raised for this one load and lowered right after it, so later loads do not find it set.
    levels->startByLevelNumber = true;
    // The typed level is played even when it is the one on the board.
    levels->isRestarted = true;
    levels->LoadCurrentLevel();
    levels->startByLevelNumber = false;
    // A level won or lost a moment ago gives way to the new one, as the next-level button does.
    if (Managers::GameManager* manager = gameManager.Get())
        manager->SetState(Managers::GameState::Playıng);
    // The panels and the label come after the load, so the label is taken from the new level's
    // data and not from the one just left.
    Managers::UIManager::I().SetState(Managers::UIState::Init);
    Managers::UIManager::I().SetLevelNumberFromLevelData();
}

void GameTestPanel::LevelCompleted() {
    if (Managers::GameManager* manager = gameManager.Get()) manager->LevelCompleted();
}

void GameTestPanel::LevelFailed() {
    if (Managers::GameManager* manager = gameManager.Get()) manager->LevelFailed();
}

// Shared by the four upgrade handlers. A valid number only changes the label and logs the notice;
// no upgrade value is stored anywhere.
void GameTestPanel::SetUpgradeLevel(const Ref<InputField>& field, const Ref<Text>& label) {
    if (isOverridingSaves) return;
    std::optional<int> level = ParseNumber<int>(field);
    if (!level) return;
    if (Text* text = label.Get()) text->SetText(std::to_string(*level));
    engine::Log::Warning(kNoUpgrades);
}

void GameTestPanel::SetFireRateLevel() {
    SetUpgradeLevel(fireRateInputField, currentFireRateText);
}
void GameTestPanel::SetDamageLevel() {
    SetUpgradeLevel(damageInputField, currentDamageText);
}
void GameTestPanel::SetRangeLevel() {
    SetUpgradeLevel(rangeInputField, currentRangeText);
}
void GameTestPanel::SetIncomeLevel() {
    SetUpgradeLevel(incomeInputField, currentIncomeText);
}

void GameTestPanel::SetCamOffSetValues() {
    engine::vcam::VirtualCamera* cam = gameVirtualCam.Get();
    if (!cam) {
        engine::Log::Warning(kNoCamera);
        return;
    }
    // The recorded defaults are left alone, so a reset can undo this. Enabling the panel again
    // records the moved offsets as the new defaults.
    cam->followOffset =
        ReadSliders(camFollowOffSetSliderX, camFollowOffSetSliderY, camFollowOffSetSliderZ);
    cam->aimOffset =
        ReadSliders(camLookAimOffSetSliderX, camLookAimOffSetSliderY, camLookAimOffSetSliderZ);
}

void GameTestPanel::ResetTrackOffSetToDefaults() {
    ResetOffset(&engine::vcam::VirtualCamera::followOffset, defTranspose, camFollowOffSetSliderX,
                camFollowOffSetSliderY, camFollowOffSetSliderZ);
}

void GameTestPanel::ResetLookAimOffSetToDefaults() {
    ResetOffset(&engine::vcam::VirtualCamera::aimOffset, defComposer, camLookAimOffSetSliderX,
                camLookAimOffSetSliderY, camLookAimOffSetSliderZ);
}

// The member pointer picks which of the camera's offsets is written, so both resets share one
// path. Without a camera the sliders are left as they are too.
void GameTestPanel::ResetOffset(glm::vec3 engine::vcam::VirtualCamera::*offset, glm::vec3 value,
                                const Ref<Slider>& x, const Ref<Slider>& y, const Ref<Slider>& z) {
    engine::vcam::VirtualCamera* cam = gameVirtualCam.Get();
    if (!cam) {
        engine::Log::Warning(kNoCamera);
        return;
    }
    cam->*offset = value;
    SetSliders(x, y, z, value);
}

void GameTestPanel::ResetCamToDefaults() {
    ResetTrackOffSetToDefaults();
    ResetLookAimOffSetToDefaults();
}

void GameTestPanel::ClearSaveData() {
    // The daily streak is kept in this store, so it goes with the rest.
    Vellmark::SaveManager::SaveManager::DeleteAll();
}
