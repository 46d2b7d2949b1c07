// UIManager: the interface's state machine.
//
// Each real change of UIState switches the panels through the view manager, inside the
// SetState call: Init and Playing show the game and money panels, Won the won panel, Lost the
// lost panel, each hiding the others. A SetState with the state already shown switches
// nothing. It also writes "Level N" into the level label.
//
// It lives with the game manager rather than with the views because its state table names
// the money panel and its label reads the level manager.
#pragma once

#include <string>

#include "core/ManagerBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class VisibilityOptions;

namespace Managers {

class LevelManager;

class UIManager : public ManagerBase<UIManager, UIState> {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // "Level " + (levelCounter + 1).
    void SetLevelNumberFromLevelData();
    // Any other text in the level label (a side level's).
    void SetLevelLabel(const std::string& label);
    // The show and hide lists of a state.
    static VisibilityOptions OptionsFor(UIState state);

    UIState currentState = UIState::Init;
    UIState previousState = UIState::Init;

    // Filled by the injection container.
    engine::Ref<LevelManager> levelManager;
    engine::Ref<engine::Text> levelNumberText;

private:
    void OnStateChanged();
    void SetLevelNumberText(int levelNumber);
};

}  // namespace Managers
