// The interface state table on a scene of four bare panels: which panels each state shows,
// that a repeated state switches nothing, and the level label's text.
#include <gtest/gtest.h>

#include <array>

#include "economy/MoneyPanelView.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "flow/UIManager.h"
#include "ui/PanelViews.h"
#include "ui/ViewManager.h"

namespace {

using CurrencySystem::MoneyPanelView;
using Managers::UIManager;
using Managers::UIState;
using Vellmark::UIViewManager::ViewBase;
using Vellmark::UIViewManager::ViewManager;

class UIManagerTest : public ::testing::Test {
protected:
    UIManagerTest() {
        auto* views = engine::GameObject::Create("Views")->AddComponent<ViewManager>();
        game = Panel<GamePanelView>("Game", true);
        money = Panel<MoneyPanelView>("Money", true);
        win = Panel<WinPanelView>("Win", false);
        lost = Panel<LostPanelView>("Lost", false);
        for (ViewBase* v : {game, money, win, lost})
            views->views.emplace_back(v);
        auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
        ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
        ui->levelNumberText = label;
        runtime.Step(1.0f / 60.0f);
    }
    template <class T>
    T* Panel(const char* name, bool active) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetActive(active);
        return o->AddComponent<T>();
    }
    // Game, money, won, lost: which are shown.
    std::array<bool, 4> Shown() const {
        return {game->gameObject()->activeSelf(), money->gameObject()->activeSelf(),
                win->gameObject()->activeSelf(), lost->gameObject()->activeSelf()};
    }

    engine::ScopedLogCapture quiet;
    engine::Runtime runtime;
    ViewBase *game, *money, *win, *lost;
    UIManager* ui;
};

struct StateRow {
    const char* name;
    UIState state;
    std::array<bool, 4> shown;  // game, money, won, lost
};

void PrintTo(const StateRow& row, std::ostream* out) {
    *out << row.name;
}

const StateRow kStates[] = {
    {"Won", UIState::Won, {false, false, true, false}},
    {"Lost", UIState::Lost, {false, false, false, true}},
    {"Playing", UIState::Playing, {true, true, false, false}},
    {"OutsideTheEnum", static_cast<UIState>(7), {true, false, false, false}},
};

class UIStateTableTest : public UIManagerTest, public ::testing::WithParamInterface<StateRow> {};

// From the won state (everything but the won panel hidden), each state shows its panels;
// a state outside the enum shows the game panel and leaves the money panel as it was.
TEST_P(UIStateTableTest, ShowsThePanelsOfTheState) {
    ui->SetState(UIState::Won);
    ui->SetState(GetParam().state == UIState::Won ? UIState::Init : UIState::Won);
    ui->SetState(GetParam().state);
    EXPECT_EQ(Shown(), GetParam().shown);
    EXPECT_EQ(ui->currentState, GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(States, UIStateTableTest, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIManagerTest, TheFirstFrameSwitchesNothingAndARepeatedStateNeither) {
    EXPECT_EQ(Shown(), (std::array<bool, 4>{true, true, false, false}));
    ui->SetState(UIState::Won);
    ASSERT_EQ(ui->previousState, UIState::Init);
    win->gameObject()->SetActive(false);  // moved by hand: a repeat must not show it again
    ui->SetState(UIState::Won);
    EXPECT_FALSE(win->gameObject()->activeSelf());
    EXPECT_EQ(ui->previousState, UIState::Init);
    ui->SetState(UIState::Init);
    EXPECT_EQ(ui->previousState, UIState::Won);
    EXPECT_EQ(Shown(), (std::array<bool, 4>{true, true, false, false}));
}

TEST_F(UIManagerTest, TheLabelReadsLevelAndTheNumber) {
    ui->SetLevelNumberFromLevelData();  // no level manager: counter 0
    EXPECT_EQ(ui->levelNumberText.Get()->text(), "Level 1");
}

}  // namespace
