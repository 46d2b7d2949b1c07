// The test panel in the running game, driven through the canvas as a tester's pointer and
// keyboard drive it: F1 and a long press on the level label open it, and each control reaches
// the game: the speed slider, the frame-time overlay's toggle, the dollar field, the level
// field, the win and lose buttons and the save wipe.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game/GameApp.h"
#include "core/CurrencyEvents.h"
#include "core/Keys.h"
#include "devtools/GameTestPanel.h"
#include "devtools/GameTestPanelOpener.h"
#include "devtools/MouseTrackerHand.h"
#include "economy/CurrencyManager.h"
#include "engine/base/Log.h"
#include "engine/console/FPSDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vcam/VirtualCamera.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "services/save/SaveManager.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/SdkSetup.h"

namespace vellmark {
namespace {

using CurrencySystem::CurrencyManager;
using CurrencySystem::CurrencySO;
using CurrencySystem::CurrencyType;
using CurrencySystem::HardCurrencyType;
using CurrencySystem::SoftCurrencyType;
using Managers::UIState;
using Save = Vellmark::SaveManager::SaveManager;

namespace fs = std::filesystem;

// The shipped content in a folder of the test's own, with three levels and its save file.
class ContentCopy {
public:
    // Must be built while a test runs, because the folder is named after the current test. The
    // name keeps tests that run side by side in separate processes out of each other's files.
    ContentCopy() {
        const auto* test = ::testing::UnitTest::GetInstance();
        root_ = fs::temp_directory_path() /
                ("vellmark-testpanel-" + std::to_string(test->random_seed()) + "-" +
                 test->current_test_info()->name());
        // A run that was cut short can leave its folder behind, and its save.json would carry old
        // progress into this test.
        fs::remove_all(root_);
        const char* fromEnv = std::getenv("GAME_CONTENT_DIR");
        fs::copy(fromEnv ? fromEnv : GAME_CONTENT_DIR, root_, fs::copy_options::recursive);
        // Replaces the shipped list, so that the tests can count on levels 1 to 3 existing and 4
        // being out of range, however many levels ship.
        Write("levels/levels.json",
              R"({"kind": "asset", "type": "LevelConfig", "levelNoToLoopFrom": 1, "LevelSOList": [)"
              R"({"asset": "levels/data/Level01.json"}, {"asset": "levels/data/Level02.json"},)"
              R"({"asset": "levels/data/Level03.json"}]})");
    }
    ~ContentCopy() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }
    // Replaces the whole file. The parent folder must exist already, since ofstream creates none
    // and nothing here reports a failed write.
    void Write(const std::string& path, const std::string& text) const {
        std::ofstream(root_ / path) << text;
    }

private:
    fs::path root_;
};

// Each test starts the game with Make, acts through taps, keys and typed text, and runs frames so
// that the game handles them before the test looks at the result.
class GameTestPanelTest : public ::testing::Test {
protected:
    // The save store and the SDK are pointed at the copy before any game exists, so what the game
    // loads at its start comes from this test's folder.
    void SetUp() override {
        content = std::make_unique<ContentCopy>();
        Save::UseStore(content->root() / "save.json");
        Vellmark::Sdk::ConfigureFromSaveDir(content->root());
    }
    // The order matters: the game goes first, while the SDK and the folder it may still use exist,
    // and the folder is deleted last.
    void TearDown() override {
        app.reset();
        Vellmark::Sdk::PublisherSdk::I().Reset();
        content.reset();
    }

    // The content copy and the save store outlive the game, so a test can reset app and call this
    // again with other settings, continuing on the same files.
    void Make(bool offerPanel = true, bool captureHand = false) {
        GameAppSetup setup;
        setup.content = content->root();
        setup.devTools.offerTestPanel = offerPanel;
        setup.devTools.captureHand = captureHand;
        std::string error;
        app = GameApp::Create(std::move(setup), &error);
        ASSERT_TRUE(app) << error;
    }
    // The tests count time in these frames, 60 to a second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            app->Frame();
    }
    // A frame runs with the key down and another after its release, so the game sees the two as
    // separate events. A call therefore costs two frames.
    void PressKey(engine::Key key) {
        app->runtime().input().KeyDown(key);
        Frames(1);
        app->runtime().input().KeyUp(key);
        Frames(1);
    }
    // Searches the scene anew on each call and gives null while the panel is closed. Don't keep
    // the result over a close.
    GameTestPanel* Panel() { return app->runtime().scenes().FindObjectOfType<GameTestPanel>(); }
    void OpenPanel() {
        PressKey(engine::Key::F1);
        ASSERT_NE(Panel(), nullptr) << "F1 opens the panel";
    }
    // Gives the first object with a RectTransform and this name, so control names need to be
    // unique. A miss fails the test but does not stop it, which is why Tap and Type check for
    // null.
    engine::GameObject* Control(const std::string& name) {
        for (auto* rect : app->runtime().scenes().FindObjectsOfType<engine::RectTransform>())
            if (rect->gameObject()->name() == name) return rect->gameObject();
        ADD_FAILURE() << "no control named " << name;
        return nullptr;
    }
    // A tap at a share of the control's rectangle (0.5, 0.5 is its centre).
    void Tap(const std::string& name, glm::vec2 at = {0.5f, 0.5f}) {
        engine::GameObject* control = Control(name);
        if (!control) return;
        engine::UiRect r = control->GetComponent<engine::RectTransform>()->ScreenRect();
        // On a slider from x = 100 to 500, a share of 0.25 lands at 100 + 400 * 0.25 = 200; 0 and
        // 1 are its two ends.
        app->session().Tap(r.min + r.size() * at);
        Frames(1);
    }
    // Replaces the field's text, as a tester selecting it all and typing over it does.
    void Type(const std::string& field, const std::string& text) {
        // Cleared in code first, so that the typed characters don't join the old text.
        if (engine::GameObject* control = Control(field))
            control->GetComponent<engine::InputField>()->SetText("");
        Tap(field);
        // Each char is passed on as one character code, so the text must be plain ASCII.
        for (char c : text)
            app->runtime().input().TypeText(static_cast<unsigned>(c));
        Frames(1);
        // Enter submits the text, and the two frames of PressKey let the result reach the game
        // before the test checks it.
        PressKey(engine::Key::Enter);
    }
    // The component is there even when the overlay is off, so tests ask for enabled() rather than
    // for null.
    engine::FPSDisplay* Overlay() {
        return Managers::GameManager::I().gameObject()->GetComponent<engine::FPSDisplay>();
    }
    CurrencySO* Dollar() {
        return CurrencyManager::I().GetCurrencySO(CurrencyType::Soft, SoftCurrencyType::Dollar,
                                                  HardCurrencyType::Null);
    }
    std::string Label() { return Managers::UIManager::I().levelNumberText.Get()->text(); }

    // Declared before the others, so it captures from before SetUp until after TearDown, the
    // game's start and end included.
    engine::ScopedLogCapture log;
    std::unique_ptr<ContentCopy> content;
    std::unique_ptr<GameApp> app;
};

TEST_F(GameTestPanelTest, F1AndALongPressOnTheLevelLabelOpenAndCloseIt) {
    Make();
    EXPECT_EQ(Panel(), nullptr) << "closed at the start";
    OpenPanel();
    PressKey(engine::Key::F1);
    EXPECT_EQ(Panel(), nullptr) << "F1 again closes it";

    engine::UiRect label =
        Control("Level Label")->GetComponent<engine::RectTransform>()->ScreenRect();
    engine::Input& input = app->runtime().input();
    input.PointerDown(label.center());
    // 50 frames are 0.83 s and the 15 after them make 1.08 s, so the two checks stand on either
    // side of the one-second limit.
    Frames(50);
    EXPECT_EQ(Panel(), nullptr) << "not yet: under a second";
    Frames(15);
    EXPECT_NE(Panel(), nullptr) << "a second's press opens it, while still held";
    Frames(120);
    input.PointerUp(label.center());
    Frames(1);
    EXPECT_NE(Panel(), nullptr) << "once per press";

    // The panel is still open from the press before, so here it must stay open. The pointer is
    // down for 30 + 60 frames, 1.5 s and long enough for a long press, but moves 200 pixels after
    // the first 30.
    input.PointerDown(label.center());
    Frames(30);
    input.PointerMove(label.center() + glm::vec2(0.0f, 200.0f));
    Frames(60);
    input.PointerUp(label.center());
    Frames(1);
    EXPECT_NE(Panel(), nullptr) << "a drag is not a long press";
}

#ifdef NDEBUG
// Built only where NDEBUG is defined. With neither the setup nor the settings offering the panel,
// F1 does nothing.
TEST_F(GameTestPanelTest, AReleaseBuildOffersItOnlyWhenTheSettingsSaySo) {
    Make(/*offerPanel=*/false);
    PressKey(engine::Key::F1);
    EXPECT_EQ(Panel(), nullptr);
    // Changes the loaded settings object, not the file. The next F1 obeys it without a restart, so
    // the opener must read the flag at the key press.
    app->runtime()
        .scenes()
        .FindObjectOfType<GameTestPanelOpener>()
        ->vellmarkConfig->testPanelEnabled = true;
    PressKey(engine::Key::F1);
    EXPECT_NE(Panel(), nullptr);
}
#endif

// The physics step follows the speed, except at 0: a step of no time would never end the
// frame's fixed-step loop, and with no scaled time passing no step runs anyway.
TEST_F(GameTestPanelTest, TheSpeedSliderScalesTimeAndThePhysicsStep) {
    Make();
    OpenPanel();
    // The left end of the slider is speed 0 and the right end is 2.
    Tap("Game Speed Slider", {0.0f, 0.5f});
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    const float gameTime = engine::Time::time();
    Frames(30);
    EXPECT_EQ(engine::Time::time(), gameTime) << "the game stands still";
    EXPECT_EQ(Overlay()->enabled(), false);
    Overlay()->SetEnabled(true);
    // Five seconds of real frames at speed 0. An overlay fed with scaled time would have nothing
    // to measure; 1000 / 60 gives the 16.7 ms.
    Frames(300);
    EXPECT_EQ(Overlay()->text(), "16.7 ms (60 fps)") << "real frame time, not game time";

    Tap("Game Speed Slider", {1.0f, 0.5f});
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    // The normal step of 0.02 times the speed of 2, so a real second still holds as many physics
    // steps as at normal speed.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.04f);

    Tap("Speed Reset Button");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    // The reset has to move the slider too, or it would go on showing 2 while the game runs at 1.
    EXPECT_EQ(Control("Game Speed Slider")->GetComponent<engine::Slider>()->value(), 1.0f);
}

TEST_F(GameTestPanelTest, TheOverlayToggleTwiceComesBackToWhereItStarted) {
    Make();
    OpenPanel();
    engine::Text* caption = Control("FPS Button")->GetComponentInChildren<engine::Text>();
    ASSERT_FALSE(Overlay()->enabled()) << "the settings leave it off";
    EXPECT_EQ(caption->text(), "Off");
    Tap("FPS Button");
    EXPECT_TRUE(Overlay()->enabled());
    EXPECT_EQ(caption->text(), "On");
    Tap("FPS Button");
    EXPECT_FALSE(Overlay()->enabled());
    EXPECT_EQ(caption->text(), "Off");
}

TEST_F(GameTestPanelTest, TheDollarFieldSetsTheBalanceThroughOneChange) {
    Make();
    // Adding 100 minus the present balance brings it to 100 whatever the game starts with, so
    // typing 40 must be a change of -60.
    CurrencyManager::I().IncreaseAmount(Dollar(),
                                        100.0f - CurrencyManager::I().GetAmount(Dollar()));
    std::vector<float> announced;
    // Added before the panel opens, so a change made by merely opening it would be counted as
    // well.
    auto listener = engine::Delegate<CurrencySO*, float>::FromLambda(
        [&](CurrencySO* currency, float amount) {
            if (currency == Dollar()) announced.push_back(amount);
        },
        &announced);
    CurrencySystem::EventManager::OnCurrencyChanged.AddListener(listener);
    OpenPanel();
    Type("Money Input", "40");
    // The event outlives this test, while the listener refers to a local vector, so it must be
    // removed before that vector goes.
    CurrencySystem::EventManager::OnCurrencyChanged.RemoveListener(listener);
    EXPECT_EQ(CurrencyManager::I().GetAmount(Dollar()), 40.0f);
    // Emptying the balance and then adding 40 would announce two amounts and fail here.
    EXPECT_EQ(announced, std::vector<float>{40.0f}) << "one increase, of -60";
    EXPECT_EQ(Save::LoadValue(Dollar()->uniqueSaveKey, 0.0f), 40.0f) << "saved as any change";

    GameTestPanel* panel = Panel();
    auto* field = Control("Money Input")->GetComponent<engine::InputField>();
    // Nothing, letters, a space inside, a letter after a number and a number too large for a
    // float: each must leave the 40 alone. The text is set in code and the handler called
    // directly, so whatever the field accepts from a keyboard plays no part.
    for (const char* text : {"", "abc", "4 0", "12x", "1e999"}) {
        field->SetText(text);
        panel->UpdateMoneyValue();
        EXPECT_EQ(CurrencyManager::I().GetAmount(Dollar()), 40.0f) << "'" << text << "'";
    }
}

TEST_F(GameTestPanelTest, ATypedLevelNumberIsPlayedAtOnceAndTheProgressGoesOnFromIt) {
    Make();
    OpenPanel();
    Type("Level Input", "3");
    EXPECT_EQ(app->watch().levelPath(), "levels/Level03.json");
    EXPECT_EQ(Label(), "Level 3");
    auto* levels = app->runtime().scenes().FindObjectOfType<Managers::LevelManager>();
    // The typed number counts from 1 and the counter from 0, so level 3 is 2.
    EXPECT_EQ(levels->levelCounter, 2);
    EXPECT_EQ(levels->GetCurrentLevel(), 2);
    EXPECT_FALSE(levels->startByLevelNumber);

    // Playing level 3 again changes neither path nor label, so only the number of loads can show
    // the restart.
    const int loads = app->watch().levelsLoaded();
    Type("Level Input", "3");
    EXPECT_EQ(app->watch().levelsLoaded(), loads + 1) << "the level on the board starts again";
    EXPECT_EQ(app->watch().levelPath(), "levels/Level03.json");

    // 0 and 4 lie just outside the three levels. The log is cleared for each input, so the one
    // warning expected belongs to that input alone.
    for (const char* outside : {"0", "4", "-1"}) {
        log->Clear();
        Type("Level Input", outside);
        EXPECT_EQ(app->watch().levelsLoaded(), loads + 1) << outside;
        EXPECT_EQ(levels->levelCounter, 2) << outside;
        EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u) << outside;
    }
}

TEST_F(GameTestPanelTest, TheWinAndLoseButtonsReachTheirPanels) {
    Make();
    OpenPanel();
    Tap("Lose Button");
    EXPECT_EQ(Managers::UIManager::I().State(), UIState::Lost);
    // Brings the game back from the lost state, so that the win below is tried on a level being
    // played.
    Type("Level Input", "1");
    EXPECT_EQ(Managers::UIManager::I().State(), UIState::Init) << "a typed level is played";
    EXPECT_EQ(Managers::GameManager::I().State(), Managers::GameState::Playıng);
    Tap("Win Button");
    EXPECT_EQ(Managers::UIManager::I().State(), UIState::Won);
    // The lost level before it is not counted.
    EXPECT_EQ(app->watch().levelsWon(), 1);
}

// The store goes; what the objects hold stays until they save again.
TEST_F(GameTestPanelTest, TheSaveWipeEmptiesTheStore) {
    Make();
    // Gives the game time to save its level; without a stored key the check after the wipe would
    // prove nothing.
    Frames(5);
    ASSERT_TRUE(Save::HasKey(Keys::CURRENT_LEVEL));
    OpenPanel();
    Tap("Wipe Save Button");
    EXPECT_FALSE(Save::HasKey(Keys::CURRENT_LEVEL));
    EXPECT_FALSE(Save::HasKey(Dollar()->uniqueSaveKey));
    EXPECT_EQ(Label(), "Level 1");
}

// The settings' switch reaches the overlay on the game manager's object at the start.
TEST_F(GameTestPanelTest, TheSettingsSwitchTheOverlayOnAtTheStart) {
    // Written before Make, because the settings are read while the game starts.
    content->Write("config/VellmarkConfig.json",
                   R"({"kind": "asset", "type": "VellmarkConfig", "fpsDisplayEnabled": true,
                       "debugConsoleEnabled": false, "screenOrientation": "Portrait"})");
    Make();
    EXPECT_TRUE(Overlay()->enabled());
}

// The camera sliders move the board camera's offsets and show their values; the reset puts
// back what the camera had when the panel opened.
TEST_F(GameTestPanelTest, TheCameraSlidersMoveTheOffsetsAndTheResetPutsThemBack) {
    Make();
    auto* cam = app->runtime().scenes().FindObjectOfType<engine::vcam::VirtualCamera>();
    ASSERT_NE(cam, nullptr);
    // Set before the panel opens, since that is when the reset values are taken. Being other than
    // zero, it tells a true reset from one that just clears the offsets.
    cam->aimOffset = {0.0f, 1.0f, 0.0f};
    OpenPanel();
    Tap("Follow X Slider", {1.0f, 0.5f});
    // A quarter of the way along a range of -10 to 10 is -10 + 20 * 0.25 = -5. Only z may change;
    // the y of 1 has to survive.
    Tap("Aim Z Slider", {0.25f, 0.5f});
    EXPECT_EQ(cam->followOffset, glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(cam->aimOffset, glm::vec3(0.0f, 1.0f, -5.0f));
    // Relies on the value's text being the slider's first child, so a new child put before it
    // would break these checks.
    auto label = [&](const std::string& slider) {
        return Control(slider)
            ->transform()
            ->GetChild(0)
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    };
    EXPECT_EQ(label("Follow X Slider"), "10");
    EXPECT_EQ(label("Aim Y Slider"), "1")
        << "in line with the camera since the panel's first frame";
    EXPECT_EQ(label("Aim Z Slider"), "-5");

    Tap("Camera Reset Button");
    EXPECT_EQ(cam->followOffset, glm::vec3(0.0f));
    EXPECT_EQ(cam->aimOffset, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(label("Follow X Slider"), "0");

    // Takes the camera from the panel only. The camera itself lives on, so cam can still show that
    // its offsets stay put.
    Panel()->gameVirtualCam = nullptr;
    log->Clear();
    Tap("Follow Y Slider", {1.0f, 0.5f});
    EXPECT_EQ(cam->followOffset, glm::vec3(0.0f)) << "no camera: nothing moves";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Virtual camera is null"));
}

// The game's capture hand is there only when asked for, and then follows the pointer.
TEST_F(GameTestPanelTest, TheCaptureHandShowsOnlyWhenAskedFor) {
    Make();
    Frames(2);
    EXPECT_EQ(app->runtime().scenes().FindObjectOfType<MouseTrackerHand>(), nullptr);
    // The first game must be gone before the second is made: assigning to app inside Make would
    // destroy the old one only after the new one had been created, and both would exist at once.
    app.reset();
    Make(true, /*captureHand=*/true);
    app->runtime().input().PointerMove({200, 300});
    Frames(2);
    auto* hand = app->runtime().scenes().FindObjectOfType<MouseTrackerHand>();
    ASSERT_NE(hand, nullptr);
    // Only x and y are compared, in screen pixels; the hand's depth is left open.
    EXPECT_EQ(glm::vec2(hand->transform()->position()), glm::vec2(200, 300));
}

TEST(GameTestPanelFormat, SliderLabelsShowAtMostOneDecimal) {
    struct Case {
        float value;
        const char* shown;
    };
    // Halves round away from zero, so 1.25 gives 1.3 and -1.25 gives -1.3. A whole result drops
    // its decimal, as 2.96 does, and -0.04 shows no minus sign.
    const Case cases[] = {{1.25f, "1.3"}, {3.0f, "3"},      {-0.04f, "0"},
                          {2.96f, "3"},   {-1.25f, "-1.3"}, {0.5f, "0.5"}};
    for (const Case& c : cases)
        EXPECT_EQ(GameTestPanel::FormatSliderValue(c.value), c.shown) << c.value;
}

// The upgrade setters stand in for a system this game does not have: they show the number and
// say so, and text that is not a whole number changes nothing.
TEST_F(GameTestPanelTest, TheUpgradeSettersOnlyShowTheTypedLevel) {
    Make();
    OpenPanel();
    GameTestPanel* panel = Panel();
    engine::GameObject* holder = engine::GameObject::Create("Upgrade");
    auto* field = holder->AddComponent<engine::InputField>();
    auto* shown = engine::GameObject::Create("Shown")->AddComponent<engine::Text>();
    // The test hands the panel a field and a text of its own, and SetDamageLevel reads one and
    // writes the other.
    panel->damageInputField = field;
    panel->currentDamageText = shown;
    // 7 comes first, so that the two refused texts have a shown value to leave alone.
    for (const char* text : {"7", "x", "7.5"}) {
        log->Clear();
        field->SetText(text);
        panel->SetDamageLevel();
        EXPECT_EQ(shown->text(), "7") << text;
        // A reading of 7.5 cut down to 7 would show the same text, so the missing warning is what
        // proves it was refused.
        EXPECT_EQ(log->Contains(engine::LogLevel::Warning, GameTestPanel::kNoUpgrades),
                  std::string(text) == "7")
            << text;
    }
}

}  // namespace
}  // namespace vellmark
