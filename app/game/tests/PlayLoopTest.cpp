// The play loop end to end, headless, through the real pointer: taps on the board clear a
// level; the won panel comes in with one success picture, confetti and the coin burst while
// the gold counts up to the stored balance; a click on the next-level button at its place on
// screen starts the next level; the reload button restarts the level; the sound toggle of the
// settings panel switches the stored flag and the listener volume, and survives a restart.
#include <gtest/gtest.h>

#include "app/game/GameApp.h"
#include "app/game/tests/SceneLookup.h"
#include "app/game/tests/ShippedContentCopy.h"
#include "core/GameEventHub.h"
#include "economy/CurrencySaveManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameSceneContext.h"
#include "flow/UIManager.h"
#include "puzzle/Autoplay.h"
#include "puzzle/BoardModel.h"
#include "services/save/SaveManager.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/SdkSetup.h"

namespace vellmark {
namespace {

namespace fs = std::filesystem;
using Vellmark::SaveManager::SaveManager;

constexpr float kFrame = LevelSession::kFrame;
constexpr int kFirstReward = 20;  // config/LevelCoinContainer.json, first entry

class PlayLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = std::make_unique<testing::ShippedContentCopy>("playloop");
        root = content->root();
        content->WriteLevelList({"Level01", "Level02"});
        Restart();
        GameEventHub::GameSuccessEvent.AddListener(
            engine::Delegate<>::FromLambda([this] { wonAt = Now(); }, this));
    }
    void TearDown() override {
        GameEventHub::GameSuccessEvent.RemoveListener(
            engine::Delegate<>::FromLambda(nullptr, this));
        app.reset();
        Vellmark::Sdk::PublisherSdk::I().Reset();
        content.reset();
    }
    void Restart() {
        app.reset();
        SaveManager::UseStore(root / "save.json");
        Vellmark::Sdk::ConfigureFromSaveDir(root);
        GameAppSetup setup;
        setup.content = root;
        std::string error;
        app = GameApp::Create(std::move(setup), &error);
        ASSERT_EQ(error, "");
    }

    double Now() { return app->stats().frames * static_cast<double>(kFrame); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            app->Frame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    engine::GameObject* Find(const std::string& name) { return testing::FindNamed(*app, name); }
    std::string TextOf(const std::string& name) { return testing::TextNamed(*app, name); }
    // A click where the object shows on screen: press and release at its rectangle's centre.
    void Click(const std::string& name) {
        engine::UiRect rect = Find(name)->GetComponent<engine::RectTransform>()->ScreenRect();
        glm::vec2 centre = rect.center();
        app->TapPixel(
            {centre.x, static_cast<float>(app->runtime().input().ScreenHeight()) - centre.y});
        app->Frame();
    }
    // Taps free screws until the level is won, as a player would.
    bool ClearTheBoard() {
        Autoplay player(app->runtime());
        player.UseInput(GameSceneContext::ActiveBound<InputController>(app->runtime()));
        wonAt = -1.0;
        for (int f = 0; f < 3600 && wonAt < 0.0; ++f) {
            if (f >= Autoplay::kSettleFrames && f % Autoplay::kTapInterval == 0)
                if (const BoardModel* board = app->boardModel()) player.TapFreeScrew(*board);
            app->Frame();
        }
        return wonAt >= 0.0;
    }
    float Gold() {
        return CurrencySystem::CurrencySaveManager::I().LoadCurrency("goldCurrencyAmount", 0.0f);
    }
    int ActiveSuccessPictures() {
        int n = 0;
        for (int i = 1; i <= 4; ++i)
            n += Find("Success Picture " + std::to_string(i))->activeSelf() ? 1 : 0;
        return n;
    }
    bool ConfettiPlaying() {
        return Find("Confetti Left")->GetComponent<engine::ParticleSystem>()->isPlaying();
    }
    float ListenerVolume() { return engine::audio::AudioSystem::Find()->device().ListenerVolume(); }

    engine::ScopedLogCapture quiet;
    std::unique_ptr<testing::ShippedContentCopy> content;
    fs::path root;
    std::unique_ptr<GameApp> app;
    double wonAt = -1.0;
};

TEST_F(PlayLoopTest, AWonLevelPaysItsCoinsAndTheNextLevelButtonMovesOn) {
    const float goldBefore = Gold();
    EXPECT_EQ(TextOf("Level Label"), "Level 1");
    ASSERT_TRUE(ClearTheBoard());
    engine::GameObject* panel = Find("Win Panel");
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(Gold(), goldBefore + kFirstReward) << "stored at once, before the count starts";
    EXPECT_EQ(ActiveSuccessPictures(), 1);
    EXPECT_FALSE(ConfettiPlaying());
    EXPECT_EQ(panel->transform()->localScale().x, 0.0f) << "waiting for its entrance";

    Seconds(0.2f);
    EXPECT_FALSE(ConfettiPlaying());
    Seconds(0.1f);
    EXPECT_TRUE(ConfettiPlaying()) << "a quarter second after the panel opened";
    Seconds(1.3f);  // 1 s delay and 0.5 s scale-in
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);

    // The coins are out at 1.6 s, fly in from 2.2 s and land from 3.0 s; the count runs
    // from 3.0 s to 3.5 s, from the balance before to the stored one.
    Seconds(0.4f);
    int coins = 0;
    app->runtime().scenes().GetActiveScene().ForEachObject(
        [&](engine::GameObject& o) { coins += o.name() == "Coin" && o.activeSelf() ? 1 : 0; });
    EXPECT_GT(coins, 1) << "the burst is out";
    EXPECT_EQ(TextOf("Gold Amount"), std::to_string(static_cast<int>(goldBefore)));
    Seconds(1.6f);
    EXPECT_EQ(TextOf("Gold Amount"), std::to_string(static_cast<int>(goldBefore) + kFirstReward));

    Click("Next Button");
    EXPECT_EQ(TextOf("Level Label"), "Level 2");
    EXPECT_EQ(app->watch().levelPath(), "levels/Level02.json");
    EXPECT_EQ(Managers::UIManager::I().State(), Managers::UIState::Init);
    Seconds(0.5f);
    EXPECT_FALSE(panel->activeSelf()) << "slid away";
    EXPECT_TRUE(Find("Game Panel")->activeSelf());
}

TEST_F(PlayLoopTest, TheReloadButtonRestartsTheLevel) {
    Seconds(0.5f);
    const std::string level = app->watch().levelPath();
    Click("Reload Button");
    Frames(2);
    EXPECT_EQ(app->watch().levelsLoaded(), 2);
    EXPECT_EQ(app->watch().levelPath(), level);
    EXPECT_EQ(TextOf("Level Label"), "Level 1");
}

TEST_F(PlayLoopTest, TheSoundToggleIsStoredAndHeldAcrossARestart) {
    EXPECT_FALSE(Find("Settings Panel")->activeSelf());
    Click("Settings Button");
    Seconds(0.5f);  // slides in
    ASSERT_TRUE(Find("Settings Panel")->activeSelf());
    EXPECT_TRUE(Find("Sound On")->activeSelf());
    EXPECT_EQ(ListenerVolume(), 1.0f);
    Click("Sound Toggle");
    EXPECT_FALSE(SaveManager::LoadValue("SoundsEnabled", true));
    EXPECT_EQ(ListenerVolume(), 0.0f);
    EXPECT_TRUE(Find("Sound Off")->activeSelf());
    EXPECT_TRUE(SaveManager::LoadValue("VibrationsEnabled", true)) << "the other toggle stays";
    Click("Close Button");
    Seconds(0.5f);
    EXPECT_FALSE(Find("Settings Panel")->activeSelf());

    Restart();
    Click("Settings Button");
    Seconds(0.5f);
    EXPECT_FALSE(SaveManager::LoadValue("SoundsEnabled", true));
    EXPECT_TRUE(Find("Sound Off")->activeSelf());
    EXPECT_EQ(ListenerVolume(), 0.0f);
}

}  // namespace
}  // namespace vellmark
