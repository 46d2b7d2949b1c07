// A press on the interface never reaches the board behind it: the settings card, its sound and
// vibration toggles, the shop's card and a row's disabled button, the test panel and the open
// debug console each lie over a screw that a
// tap would take out, and a tap there takes out none (while the toggles still switch); with the
// element gone the same tap takes the screw out. A press that went down on a button and is
// released over a screw taps nothing; two fingers landing together take out the first one's
// screw, whatever pointer events the platform adds; and on every shipped level every screw's
// head is open to a tap. The shipped game scene, headless.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "app/game/GameApp.h"
#include "app/game/tests/StandInDailyMaker.h"
#include "devtools/GameTestPanelOpener.h"
#include "engine/base/Log.h"
#include "engine/collision/Picker.h"
#include "engine/console/ConsoleView.h"
#include "engine/console/DebugConsole.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameSceneContext.h"
#include "flow/LevelManager.h"
#include "puzzle/Autoplay.h"
#include "puzzle/ScrewController.h"
#include "services/save/SaveManager.h"

namespace vellmark {
namespace {

using Vellmark::SaveManager::SaveManager;

class UiOverBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager::UseScratchStore();
        const char* content = std::getenv("GAME_CONTENT_DIR");
        GameAppSetup setup;
        setup.content = content ? content : GAME_CONTENT_DIR;
        setup.level = kLevel;
        setup.dailyMakers = testing::StandInDailyMakers{"", 1 << 30, ""}.Factory();  // never done
        std::string error;
        app = GameApp::Create(std::move(setup), &error);
        ASSERT_TRUE(app) << error;
        Frames(Autoplay::kSettleFrames + 10);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->Frame();
    }
    engine::Input& input() { return app->runtime().input(); }

    // The object of that name in the active scene, under an object of the other name if given.
    engine::GameObject* Find(const std::string& name, const std::string& under = "") {
        engine::GameObject* found = nullptr;
        app->runtime().scenes().GetActiveScene().ForEachObject([&](engine::GameObject& o) {
            if (found || o.name() != name) return;
            for (engine::Transform* t = o.transform()->parent(); t && under.size(); t = t->parent())
                if (t->gameObject()->name() == under) found = &o;
            if (under.empty()) found = &o;
        });
        return found;
    }
    engine::UiRect RectOf(engine::GameObject* object) {
        return object->GetComponent<engine::RectTransform>()->ScreenRect();
    }
    void Tap(glm::vec2 at) {
        input().PointerDown(at);
        input().PointerUp(at);
        Frames(2);
    }
    int ScrewsOut() {
        int n = 0;
        for (ScrewController* s : app->runtime().scenes().FindObjectsOfType<ScrewController>())
            n += s->Unscrewing() ? 1 : 0;
        return n;
    }
    // A screw a tap at its head takes out now, and that head, where `where` accepts it.
    ScrewController* FreeScrew(const std::function<bool(glm::vec2)>& where = nullptr) {
        Autoplay player(app->runtime());
        player.UseInput(GameSceneContext::ActiveBound<InputController>(app->runtime()));
        for (ScrewController* s : app->runtime().scenes().FindObjectsOfType<ScrewController>())
            if (s->CanComeOut() && player.TapReaches(*s) &&
                (!where || where(Autoplay::ScreenPointOf(*s))))
                return s;
        return nullptr;
    }
    // Moves `mover` by canvas units so that the centre of `element` lies at the screen point.
    void MoveOver(engine::GameObject* element, engine::GameObject* mover, glm::vec2 at) {
        auto* rect = mover->GetComponent<engine::RectTransform>();
        float scale = 1.0f;
        for (engine::Transform* t = mover->transform(); t; t = t->parent())
            if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>())
                scale = canvas->scaleFactor();
        rect->SetAnchoredPosition(rect->anchoredPosition() +
                                  (at - RectOf(element).center()) / scale);
        Frames(1);
    }
    void OpenSettings() {
        Tap(RectOf(Find("Settings Button")).center());
        Frames(30);  // slides in
        ASSERT_TRUE(Find("Settings Panel")->activeInHierarchy());
    }
    void CloseSettings() {
        Tap(RectOf(Find("Close Button", "Settings Panel")).center());
        Frames(30);
        ASSERT_FALSE(Find("Settings Panel")->activeInHierarchy());
    }
    void OpenShop() {
        Tap(RectOf(Find("Shop Button")).center());
        Frames(30);
        ASSERT_TRUE(Find("Shop Panel")->activeInHierarchy());
    }
    void CloseShop() {
        Tap(RectOf(Find("Shop Close Button")).center());
        Frames(30);
        ASSERT_FALSE(Find("Shop Panel")->activeInHierarchy());
    }
    void OpenDaily() {
        Tap(RectOf(Find("Daily Button")).center());
        Frames(30);
        ASSERT_TRUE(Find("Daily Panel")->activeInHierarchy());
    }
    void CloseDaily() {
        Tap(RectOf(Find("Daily Close Button")).center());
        Frames(30);
        ASSERT_FALSE(Find("Daily Panel")->activeInHierarchy());
    }
    GameTestPanelOpener* Opener() {
        auto* opener = app->runtime().scenes().FindObjectOfType<GameTestPanelOpener>();
        opener->vellmarkConfig->testPanelEnabled = true;
        return opener;
    }

    static constexpr int kLevel = 5;
    engine::ScopedLogCapture quiet;
    std::unique_ptr<GameApp> app;
};

enum class Panel { Settings, Shop, Daily, Test };

struct Cover {
    const char* name;
    const char* element;
    const char* under;  // the element's panel
    const char* mover;  // what is moved to put the element over the screw
    Panel panel;
    const char* flag;  // a stored switch the press flips, or null
};

void PrintTo(const Cover& c, std::ostream* os) {
    *os << c.name;
}

class UiOverBoardCases : public UiOverBoardTest, public ::testing::WithParamInterface<Cover> {
protected:
    void Open(Panel panel) {
        if (panel == Panel::Settings) return OpenSettings();
        if (panel == Panel::Shop) return OpenShop();
        if (panel == Panel::Daily) return OpenDaily();
        Opener()->Toggle();
        Frames(2);
    }
    void Close(Panel panel) {
        if (panel == Panel::Settings) return CloseSettings();
        if (panel == Panel::Shop) return CloseShop();
        if (panel == Panel::Daily) return CloseDaily();
        Opener()->Toggle();
        Frames(2);
    }
};

const Cover kCovers[] = {
    {"SettingsCard", "Card", "Settings Panel", "Card", Panel::Settings, nullptr},
    {"SoundToggle", "Sound Toggle", "Settings Panel", "Card", Panel::Settings, "SoundsEnabled"},
    {"VibrationToggle", "Vibration Toggle", "Settings Panel", "Card", Panel::Settings,
     "VibrationsEnabled"},
    {"ShopCard", "Shop Card", "Shop Panel", "Shop Card", Panel::Shop, nullptr},
    // The first row's look is worn: its button takes no click, and no press either.
    {"ShopDisabledButton", "Look Button", "Shop Panel", "Shop Card", Panel::Shop, nullptr},
    {"DailyCard", "Daily Card", "Daily Panel", "Daily Card", Panel::Daily, nullptr},
    {"TestPanel", "Test Panel", "", "Test Panel", Panel::Test, nullptr},
};

TEST_P(UiOverBoardCases, APressOnTheElementLeavesTheScrewBehindItIn) {
    const Cover& c = GetParam();
    ScrewController* screw = FreeScrew();
    ASSERT_NE(screw, nullptr);
    const glm::vec2 at = Autoplay::ScreenPointOf(*screw);
    Open(c.panel);
    engine::GameObject* element = Find(c.element, c.under);
    ASSERT_NE(element, nullptr);
    MoveOver(element, Find(c.mover, c.under), at);
    ASSERT_TRUE(RectOf(element).Contains(at));
    ASSERT_EQ(ScrewsOut(), 0);

    Tap(at);
    EXPECT_EQ(ScrewsOut(), 0) << "the press went through " << c.element;
    EXPECT_FALSE(screw->Unscrewing());
    if (c.flag) {
        EXPECT_FALSE(SaveManager::LoadValue(c.flag, true)) << c.element << " took it";
    }

    Close(c.panel);
    Tap(at);
    EXPECT_TRUE(screw->Unscrewing()) << "with " << c.element << " gone the tap reaches it";
}

INSTANTIATE_TEST_SUITE_P(Elements, UiOverBoardCases, ::testing::ValuesIn(kCovers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiOverBoardTest, APressOnTheOpenDebugConsoleLeavesTheBoardAlone) {
    const engine::ConsoleView view(input().ScreenWidth(), input().ScreenHeight());
    // The first shipped level with a free screw under the console's backdrop.
    Managers::LevelManager* levels = app->watch().levelManager();
    ScrewController* screw = nullptr;
    for (int level = 1; !screw && level <= app->watch().levelCount(); ++level) {
        levels->JumpToLevelNumber(level);
        levels->LoadCurrentLevel();
        Frames(Autoplay::kSettleFrames);
        screw = FreeScrew([&](glm::vec2 p) { return view.Contains(p); });
    }
    ASSERT_NE(screw, nullptr) << "a free screw under the console's backdrop";
    const glm::vec2 at = Autoplay::ScreenPointOf(*screw);
    engine::DebugConsole& console = engine::DebugConsole::Start(app->runtime());
    console.Open();
    Tap(at);
    EXPECT_EQ(ScrewsOut(), 0);
    console.Close();
    Tap(at);
    EXPECT_TRUE(screw->Unscrewing());
}

// Judged with the press: down on the settings button, up over a screw is neither a click nor
// a tap; down on the board away from it, up over the screw is a tap of the screw.
TEST_F(UiOverBoardTest, ThePressDecidesWhetherTheReleaseReachesTheBoard) {
    ScrewController* screw = FreeScrew();
    ASSERT_NE(screw, nullptr);
    const glm::vec2 at = Autoplay::ScreenPointOf(*screw);
    const glm::vec2 button = RectOf(Find("Settings Button")).center();
    input().PointerDown(button);
    Frames(1);
    input().PointerMove(at);
    input().PointerUp(at);
    Frames(2);
    EXPECT_EQ(ScrewsOut(), 0);
    EXPECT_FALSE(Find("Settings Panel")->activeInHierarchy());

    const glm::vec2 aside{at.x < 270.0f ? at.x + 40.0f : at.x - 40.0f, at.y};
    input().PointerDown(aside);
    Frames(1);
    input().PointerMove(at);
    input().PointerUp(at);
    Frames(2);
    EXPECT_TRUE(screw->Unscrewing());
    EXPECT_EQ(ScrewsOut(), 1);
}

TEST_F(UiOverBoardTest, TwoFingersLandingTogetherTakeOutTheFirstFingersScrew) {
    ScrewController* first = FreeScrew();
    ASSERT_NE(first, nullptr);
    const glm::vec2 a = Autoplay::ScreenPointOf(*first);
    ScrewController* second = FreeScrew([&](glm::vec2 p) { return p != a; });
    ASSERT_NE(second, nullptr);
    const glm::vec2 b = Autoplay::ScreenPointOf(*second);
    // As a browser gives them: each finger event comes after a pointer event of its own at
    // the window's stale cursor.
    const glm::vec2 stale{1, 1};
    input().PointerDown(stale);
    input().TouchDown(1, a);
    input().PointerDown(stale);
    input().TouchDown(2, b);
    Frames(3);
    input().PointerUp(stale);
    input().TouchUp(1, a);
    input().PointerUp(stale);
    input().TouchUp(2, b);
    Frames(2);
    EXPECT_TRUE(first->Unscrewing());
    EXPECT_FALSE(second->Unscrewing());
}

// Nothing the interface leaves on screen while a level is played (the top bar, hints, guides,
// captions, overlays) takes a press meant for a screw, on any shipped level.
TEST_F(UiOverBoardTest, EveryScrewOfEveryShippedLevelIsOpenToATap) {
    Managers::LevelManager* levels = app->watch().levelManager();
    ASSERT_NE(levels, nullptr);
    const int count = app->watch().levelCount();
    ASSERT_GT(count, 100);
    int screws = 0;
    for (int level = 1; level <= count; ++level) {
        levels->JumpToLevelNumber(level);
        levels->LoadCurrentLevel();
        Frames(Autoplay::kSettleFrames);
        for (ScrewController* s : app->runtime().scenes().FindObjectsOfType<ScrewController>()) {
            const glm::vec2 at = Autoplay::ScreenPointOf(*s);
            engine::ScreenHit hit;
            ++screws;
            EXPECT_FALSE(engine::Picker::ScreenAt(app->runtime(), at, hit))
                << "level " << level << ": " << s->gameObject()->name() << " at (" << at.x << ", "
                << at.y << ") is under " << hit.name;
        }
    }
    EXPECT_GT(screws, 3 * count);
    EXPECT_GE(app->watch().levelsLoaded(), count) << "each level was built";
    std::printf("%d screws on %d levels\n", screws, count);
}

}  // namespace
}  // namespace vellmark
