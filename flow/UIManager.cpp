/*
 * Listens to its own OnStateChange event and turns each new state into one show-and-hide request
 * to the view manager. Awake adds the listener before Start sets the first state, and OnDestroy
 * takes it off again. The level label is written separately and plays no part in the state
 * changes.
 */
#include "flow/UIManager.h"

#include <string>

#include "economy/MoneyPanelView.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "ui/PanelViews.h"
#include "ui/ViewManager.h"
#include "ui/VisibilityOptions.h"

using CurrencySystem::MoneyPanelView;

namespace Managers {

using Vellmark::UIViewManager::ViewManager;

void UIManager::Awake() {
    OnStateChange.AddListener(this, &UIManager::OnStateChanged);
}

void UIManager::Start() {
    SetState(UIState::Init);
}

void UIManager::OnDestroy() {
    OnStateChange.RemoveListener(engine::Delegate<>(this, &UIManager::OnStateChanged));
}

VisibilityOptions UIManager::OptionsFor(UIState state) {
    switch (state) {
        case UIState::Init:
        case UIState::Playing:
            return VisibilityOptions::New()
                .Show(TypeList<GamePanelView, MoneyPanelView>())
                .Hide(TypeList<WinPanelView, LostPanelView>());
        case UIState::Won:
            return VisibilityOptions::New()
                .Show(TypeList<WinPanelView>())
                .Hide(TypeList<GamePanelView, LostPanelView, MoneyPanelView>());
        case UIState::Lost:
            return VisibilityOptions::New()
                .Show(TypeList<LostPanelView>())
                .Hide(TypeList<GamePanelView, WinPanelView, MoneyPanelView>());
    }
    // Reached only by a state without a case above. The money panel is in neither list, so this
    // request says nothing about it.
    return VisibilityOptions::New()
        .Show(TypeList<GamePanelView>())
        .Hide(TypeList<LostPanelView, WinPanelView>());
}

void UIManager::OnStateChanged() {
    UIState state = State();
    if (state == currentState) return;
    // The old state is saved before it is overwritten, and both fields are set before the view
    // manager is called.
    previousState = currentState;
    currentState = state;
    VisibilityOptions options = OptionsFor(state);
    ViewManager::I().SetVisibilityByOptions(&options);
}

void UIManager::SetLevelNumberFromLevelData() {
    const LevelManager* levels = levelManager.Get();
    // A counter of 4 gives "Level 5"; with no level manager set the label reads "Level 1".
    SetLevelNumberText((levels ? levels->levelCounter : 0) + 1);
}

void UIManager::SetLevelNumberText(int levelNumber) {
    SetLevelLabel("Level " + std::to_string(levelNumber));
}

void UIManager::SetLevelLabel(const std::string& label) {
    if (engine::Text* text = levelNumberText.Get()) text->SetText(label);
}

}  // namespace Managers
