// The shop and the hint played as a person plays them, drawn on a headless GL context: five
// levels from a fresh save, every press made where the thing pressed is drawn and only when a
// tap there reaches it (on screen, on top). The hint is bought with the first gold and pulses
// its screw in the pixels; a board wood is bought from the shop and the board's pixels darken
// at once, stay dark on the next level and after a restart on the same save folder.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/game/GameApp.h"
#include "app/game/tests/OffscreenGame.h"
#include "app/game/tests/PixelColour.h"
#include "app/game/tests/SceneLookup.h"
#include "app/game/tests/ShippedContentCopy.h"
#include "economy/Shop.h"
#include "economy/ShopItemView.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameSceneContext.h"
#include "puzzle/Autoplay.h"
#include "puzzle/BoardModel.h"
#include "puzzle/IdleHint.h"
#include "puzzle/ScrewController.h"
#include "services/save/SaveManager.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/SdkSetup.h"

namespace vellmark {
namespace {

using testing::ToHsv;

constexpr int kWidth = 216;
constexpr int kHeight = 384;
const glm::vec3 kNextGreen(0.22f, 0.72f, 0.34f);  // the Next Button's image
const glm::vec3 kBuyGreen(0.3f, 0.72f, 0.36f);    // a shop row's button, pressable

bool LooksLike(glm::u8vec4 pixel, glm::vec3 colour) {
    testing::Hsv a = ToHsv(pixel), b = ToHsv(colour);
    return testing::ColourDistance(a, b) < 0.15f && std::abs(a.value - b.value) < 0.3f;
}

class ShopPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = std::make_unique<testing::ShippedContentCopy>("shopplay");
        Start();
    }
    void TearDown() override {
        app.reset();
        Vellmark::Sdk::PublisherSdk::I().Reset();
        content.reset();
    }
    void Start() {
        app.reset();
        Vellmark::SaveManager::SaveManager::UseStore(content->root() / "save.json");
        Vellmark::Sdk::ConfigureFromSaveDir(content->root());
        std::string error;
        GameAppSetup setup;
        setup.content = content->root();
        setup.width = kWidth;
        setup.height = kHeight;
        if (!testing::UseOffscreenGl(setup, 512, &error))
            GTEST_SKIP() << "EGL surfaceless GLES3 is unavailable: " << error;
        ASSERT_NE(setup.renderer, nullptr) << error;
        app = GameApp::Create(std::move(setup), &error);
        ASSERT_NE(app, nullptr) << error;
    }

    engine::render::Image Frame() {
        app->Frame();
        return app->render().ReadPixels();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            app->Frame();
    }
    float StoredGold() {
        return Vellmark::SaveManager::SaveManager::LoadValue("goldCurrencyAmount", 0.0f);
    }
    engine::GameObject* Find(const std::string& name) { return testing::FindNamed(*app, name); }
    engine::Button* ButtonNamed(const std::string& name) {
        return Find(name)->GetComponent<engine::Button>();
    }
    static glm::vec2 CentreOf(const engine::Button& button) {
        glm::vec2 c = button.GetComponent<engine::RectTransform>()->ScreenRect().center();
        return {c.x, static_cast<float>(kHeight) - c.y};
    }

    // Taps the button at its centre once a tap there reaches it and, when `colour` is given,
    // the frame shows that colour on the button. False (with the reason) when it is not so.
    ::testing::AssertionResult TapDrawn(const engine::Button& button,
                                        std::optional<glm::vec3> colour = std::nullopt) {
        engine::render::Image frame = Frame();
        std::string why = Autoplay(app->runtime()).WhyNotPressable(button);
        if (!why.empty()) return ::testing::AssertionFailure() << why;
        glm::vec2 at = CentreOf(button);
        // Beside its label, which takes the middle.
        const float inset =
            button.GetComponent<engine::RectTransform>()->ScreenRect().width() * 0.4f;
        glm::ivec2 face(static_cast<int>(at.x - inset), static_cast<int>(at.y));
        if (colour && !LooksLike(frame.At(face.x, face.y), *colour))
            return ::testing::AssertionFailure() << "not drawn in its colour beside its label";
        app->TapPixel(at);
        return ::testing::AssertionSuccess();
    }

    // Taps free screws where they are drawn until the level is won.
    bool WinLevel() {
        const int won = app->watch().levelsWon();
        for (int f = 0; f < 60 * 60 && app->watch().levelsWon() == won; ++f) {
            Frames(1);
            if (app->watch().framesInLevel() < Autoplay::kSettleFrames ||
                f % Autoplay::kTapInterval != 0)
                continue;
            Autoplay judge(app->runtime());
            judge.UseInput(GameSceneContext::ActiveBound<InputController>(app->runtime()));
            for (ScrewController* screw : app->boardModel()->Screws()) {
                if (!screw->CanComeOut() || !judge.TapReaches(*screw)) continue;
                glm::vec2 at = Autoplay::ScreenPointOf(*screw);
                app->TapPixel({at.x, static_cast<float>(kHeight) - at.y});
                break;
            }
        }
        return app->watch().levelsWon() > won;
    }

    // Waits for the won card's button to keep still, then taps it where its green is drawn.
    bool NextLevel() {
        engine::UiRect last{};
        int still = 0;
        for (int f = 0; f < 8 * 60; ++f) {
            Frames(1);
            engine::GameObject* next = Find("Next Button");
            if (!next || !next->activeInHierarchy()) continue;
            engine::UiRect rect = next->GetComponent<engine::RectTransform>()->ScreenRect();
            const bool grown = rect.width() > kWidth / 3.0f;  // not its entrance's start
            still = grown && rect.min == last.min && rect.max == last.max ? still + 1 : 0;
            last = rect;
            if (still < 30) continue;
            EXPECT_TRUE(TapDrawn(*next->GetComponent<engine::Button>(), kNextGreen));
            Frames(Autoplay::kSettleFrames);
            return !app->watch().levelFinished();
        }
        return false;
    }

    // The board's brightness in the frame: the mean value of a strip along its bottom edge,
    // below where any plank lies.
    float BoardValue(const engine::render::Image& frame) {
        const engine::Camera* camera = engine::Camera::main();
        float sum = 0;
        int n = 0;
        for (float x = -2.0f; x <= 2.0f; x += 0.25f) {
            glm::vec3 p = camera->WorldToScreenPoint(glm::vec3(x, -6.3f, 0.0f));
            sum +=
                ToHsv(frame.At(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y))).value;
            ++n;
        }
        return sum / n;
    }

    // Pixels that differ between two frames in a box around a screw's head.
    int ChangedAround(const ScrewController& screw, const engine::render::Image& a,
                      const engine::render::Image& b) {
        glm::vec2 at = Autoplay::ScreenPointOf(screw);
        int cx = static_cast<int>(at.x), cy = kHeight - 1 - static_cast<int>(at.y), changed = 0;
        for (int y = cy - 10; y <= cy + 10; ++y)
            for (int x = cx - 10; x <= cx + 10; ++x)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && a.At(x, y) != b.At(x, y))
                    ++changed;
        return changed;
    }

    engine::ScopedLogCapture quiet;
    std::unique_ptr<testing::ShippedContentCopy> content;
    std::unique_ptr<GameApp> app;
};

TEST_F(ShopPlayTest, AHintAndABoardWoodBoughtWhereTheyAreDrawn) {
    Frames(Autoplay::kSettleFrames);
    EXPECT_FALSE(TapDrawn(*ButtonNamed("Hint Button"))) << "no gold yet";
    for (int level = 1; level <= 2; ++level) {
        ASSERT_TRUE(WinLevel()) << "level " << level;
        ASSERT_TRUE(NextLevel()) << "after level " << level;
    }
    const float goldAtLevel3 = StoredGold();
    ASSERT_GE(goldAtLevel3, 10.0f);

    // The hint: its price spent, the idle hint's screw pulsing in the pixels.
    IdleHint* idle = app->runtime().scenes().FindObjectOfType<IdleHint>();
    ScrewController* choice = idle->Choice();
    ASSERT_NE(choice, nullptr);
    engine::render::Image before = Frame();
    ASSERT_TRUE(TapDrawn(*ButtonNamed("Hint Button")));
    Frames(6);
    engine::render::Image pulsing = Frame();
    EXPECT_EQ(idle->Hinted(), choice);
    EXPECT_GT(ChangedAround(*choice, before, pulsing), 20) << "the screw's head swells";
    EXPECT_EQ(StoredGold(), goldAtLevel3 - 10.0f);
    EXPECT_EQ(testing::TextNamed(*app, "Top Gold Amount"),
              std::to_string(static_cast<int>(goldAtLevel3) - 10));

    ASSERT_TRUE(WinLevel());
    ASSERT_TRUE(NextLevel());

    // The shop on level 4: the walnut board, bought where its button is drawn.
    const float goldAtLevel4 = StoredGold();
    const float pine = BoardValue(Frame());
    ASSERT_TRUE(TapDrawn(*ButtonNamed("Shop Button")));
    Frames(40);
    auto* walnut = Find("Row BoardWalnut")->GetComponent<CurrencySystem::ShopItemView>();
    ASSERT_GE(goldAtLevel4, static_cast<float>(walnut->look->price));
    ASSERT_TRUE(TapDrawn(*walnut->button, kBuyGreen));
    Frames(2);
    EXPECT_EQ(StoredGold(), goldAtLevel4 - static_cast<float>(walnut->look->price));
    EXPECT_EQ(walnut->ButtonText(), "In use");
    ASSERT_TRUE(TapDrawn(*ButtonNamed("Shop Close Button")));
    Frames(40);
    const float bought = BoardValue(Frame());
    EXPECT_LT(bought, pine * 0.8f) << "the board on screen is walnut now";

    ASSERT_TRUE(WinLevel());
    ASSERT_TRUE(NextLevel());
    EXPECT_LT(BoardValue(Frame()), pine * 0.8f) << "level 5's board";
    const float goldAtLevel5 = StoredGold();

    Start();
    Frames(Autoplay::kSettleFrames);
    EXPECT_EQ(app->watch().levelNumber(), 5);
    EXPECT_EQ(StoredGold(), goldAtLevel5);
    EXPECT_LT(BoardValue(Frame()), pine * 0.8f) << "after a restart";
    auto* shop = app->runtime().scenes().FindObjectOfType<CurrencySystem::Shop>();
    walnut = Find("Row BoardWalnut")->GetComponent<CurrencySystem::ShopItemView>();
    EXPECT_EQ(shop->StateOf(*walnut->look), CurrencySystem::Shop::LookState::InUse);
}

}  // namespace
}  // namespace vellmark
