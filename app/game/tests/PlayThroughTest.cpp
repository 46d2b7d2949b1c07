// A long sitting, played as a person plays it: one session from a fresh save through a dozen
// shipped levels, drawn on a headless GL context. Every tap lands where the thing tapped is
// drawn: a screw where its metal head shows, the next-level button where its green shows in
// the frame. At every win the won card and its button must be on screen in the pixels, not
// only active in the scene. The session is quit once in the middle of a level and once while
// the coins are being counted; each restart must agree with what was won: the level, the
// label, the stored gold and the gold in the top bar.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <optional>

#include <unistd.h>

#include "app/game/ContentHash.h"
#include "app/game/GameApp.h"
#include "app/game/SaveFolder.h"
#include "app/game/tests/OffscreenGame.h"
#include "app/game/tests/PixelColour.h"
#include "app/game/tests/SceneLookup.h"
#include "app/game/tests/ShippedContentCopy.h"
#include "economy/CurrencySaveManager.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameSceneContext.h"
#include "puzzle/Autoplay.h"
#include "puzzle/ScrewController.h"
#include "services/save/SaveManager.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/SdkSetup.h"

namespace vellmark {
namespace {

using testing::ColourDistance;
using testing::Hsv;
using testing::ToHsv;

constexpr int kWidth = 216;
constexpr int kHeight = 384;
constexpr int kLevels = 12;
constexpr int kQuitMidLevel = 5;     // quit after a few screws of this level
constexpr int kQuitDuringCount = 8;  // quit while this level's coins are counted
const Hsv kButtonGreen = ToHsv(glm::vec3(0.22f, 0.72f, 0.34f));  // the Next Button's image
const Hsv kCardCream = ToHsv(glm::vec3(1.0f, 0.96f, 0.88f));     // the won card's image

// A box of pixels with the origin at the top left, as the frame is read back.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    glm::vec2 centre() const { return {(left + right) * 0.5f, (top + bottom) * 0.5f}; }
};

bool LooksLike(glm::u8vec4 pixel, const Hsv& colour, float tolerance) {
    Hsv hsv = ToHsv(pixel);
    return ColourDistance(hsv, colour) < tolerance && std::abs(hsv.value - colour.value) < 0.3f;
}

// The button as drawn: the rows holding a long run of its green (confetti pieces are short).
std::optional<PixelBox> FindButton(const engine::render::Image& frame) {
    const int longRun = frame.width / 4;
    std::optional<PixelBox> box;
    for (int y = 0; y < frame.height; ++y) {
        int run = 0, best = 0, bestEnd = 0;
        for (int x = 0; x < frame.width; ++x) {
            run = LooksLike(frame.At(x, y), kButtonGreen, 0.15f) ? run + 1 : 0;
            if (run > best) best = run, bestEnd = x;
        }
        if (best < longRun) continue;
        if (!box) box = PixelBox{bestEnd - best + 1, y, bestEnd, y};
        box->left = std::min(box->left, bestEnd - best + 1);
        box->right = std::max(box->right, bestEnd);
        box->bottom = y;
    }
    return box;
}

class PlayThroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = std::make_unique<testing::ShippedContentCopy>("playthrough");
        root = content->root();
        contentHash = HashContentFolder(root);  // before the save file lands beside the levels
        ReadRewards();
        Start();
    }
    void TearDown() override {
        app.reset();
        KeepRecordingsOfAFailure();
        Vellmark::Sdk::PublisherSdk::I().Reset();
        content.reset();
    }

    void Start() {
        app.reset();
        // Writing as the game's own store does, on its thread.
        Vellmark::SaveManager::SaveManager::UseStore(root / "save.json",
                                                     Vellmark::SaveManager::DEFAULT_WRITES);
        Vellmark::Sdk::ConfigureFromSaveDir(root);
        std::string error;
        GameAppSetup setup;
        setup.content = root;
        setup.width = kWidth;
        setup.height = kHeight;
        if (!testing::UseOffscreenGl(setup, 512, &error))
            GTEST_SKIP() << "EGL surfaceless GLES3 is unavailable: " << error;
        ASSERT_NE(setup.renderer, nullptr) << error;
        setup.recorder = RecordSession(&error);
        ASSERT_NE(setup.recorder, nullptr) << error;
        app = GameApp::Create(std::move(setup), &error);
        ASSERT_NE(app, nullptr) << error;
    }

    // Each sitting is recorded, so a failure in CI comes with the sessions that led to it.
    std::unique_ptr<SessionRecorder> RecordSession(std::string* error) {
        SessionHeader header;
        header.contentHash = contentHash;
        header.options.width = kWidth;
        header.options.height = kHeight;
        header.save = ReadStoreText();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        recordings.push_back(std::filesystem::path(::testing::TempDir()) /
                             (std::string(test->name()) + "-" + std::to_string(::getpid()) + "-" +
                              std::to_string(recordings.size() + 1) + ".jsonl"));
        return SessionRecorder::ToFile(recordings.back(), std::move(header), error);
    }
    void KeepRecordingsOfAFailure() {
        for (const std::filesystem::path& file : recordings) {
            if (HasFailure())
                std::printf("the session's recording: %s (vellmark --replay FILE --content %s)\n",
                            file.c_str(), GAME_CONTENT_DIR);
            else
                std::filesystem::remove(file);
        }
    }

    void ReadRewards() {
        nlohmann::json table;
        std::ifstream(root / "config/LevelCoinContainer.json") >> table;
        coinList = table["LevelCoinList"].get<std::vector<int>>();
        infiniteCoins = table.value("InfiniteCoinAmount", 100);
    }
    int RewardOfWin(int win) const {
        return win - 1 < static_cast<int>(coinList.size()) ? coinList[win - 1] : infiniteCoins;
    }

    engine::render::Image Frame() {
        app->Frame();
        return app->render().ReadPixels();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            app->Frame();
    }
    void TapAt(glm::vec2 topLeftPixel) { app->TapPixel(topLeftPixel); }

    engine::GameObject* Find(const std::string& name) { return testing::FindNamed(*app, name); }
    std::string TextOf(const std::string& name) { return testing::TextNamed(*app, name); }
    float StoredGold() {
        return CurrencySystem::CurrencySaveManager::I().LoadCurrency("goldCurrencyAmount", 0.0f);
    }

    // The first screw a tap can take out, where its head shows; checked in the frame to be
    // drawn as metal there, as a player would see it.
    std::optional<glm::vec2> FreeScrewOnScreen(const engine::render::Image& frame) {
        Autoplay judge(app->runtime());
        judge.UseInput(GameSceneContext::ActiveBound<InputController>(app->runtime()));
        for (ScrewController* screw :
             app->runtime().scenes().FindObjectsOfType<ScrewController>()) {
            if (!screw->CanComeOut() || !judge.TapReaches(*screw)) continue;
            glm::vec2 at = Autoplay::ScreenPointOf(*screw);
            glm::vec2 pixel{at.x, static_cast<float>(kHeight) - at.y};
            if (pixel.x < 0 || pixel.y < 0 || pixel.x >= kWidth || pixel.y >= kHeight) continue;
            Hsv head = ToHsv(frame.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
            EXPECT_LT(head.saturation, 0.25f) << screw->name() << " is not drawn as metal";
            return pixel;
        }
        return std::nullopt;
    }

    // Taps free screws until the level is won or `maxTaps` were made. True when won.
    bool TapScrews(int maxTaps = 1000) {
        const int won = app->watch().levelsWon();
        int taps = 0;
        int framesSinceLastTap = 0;
        for (int f = 0; f < 60 * 60 && app->watch().levelsWon() == won; ++f) {
            engine::render::Image frame = Frame();
            if (taps >= maxTaps && ++framesSinceLastTap > 60) break;  // the last one spun out
            if (app->watch().framesInLevel() < Autoplay::kSettleFrames ||
                f % Autoplay::kTapInterval != 0 || taps >= maxTaps)
                continue;
            if (std::optional<glm::vec2> at = FreeScrewOnScreen(frame)) {
                TapAt(*at);
                ++taps;
            }
        }
        return app->watch().levelsWon() > won;
    }

    // Waits for the won card to come in and keep still, then checks it in the pixels. The
    // button's drawn box, or none when it never showed.
    std::optional<PixelBox> WaitForWonCard() {
        std::optional<PixelBox> last;
        int stillFrames = 0;
        for (int f = 0; f < 6 * 60; ++f) {
            engine::render::Image frame = Frame();
            std::optional<PixelBox> box = FindButton(frame);
            bool same = box && last && box->left == last->left && box->top == last->top &&
                        box->width() == last->width() && box->height() == last->height();
            stillFrames = same ? stillFrames + 1 : 0;
            last = box;
            // Still for a sixth of a second: not the turn of its entrance's overshoot.
            if (stillFrames >= 10 && box->width() > kWidth / 3) {
                ExpectCardAround(frame, *box);
                return box;
            }
        }
        return std::nullopt;
    }

    // The button lies wholly inside the frame, with the card's cream on both sides of it.
    void ExpectCardAround(const engine::render::Image& frame, const PixelBox& button) {
        EXPECT_GT(button.left, 0);
        EXPECT_GT(button.top, kHeight / 2) << "the button sits in the card's lower half";
        EXPECT_LT(button.right, kWidth - 1);
        EXPECT_LT(button.bottom, kHeight - 1);
        int y = static_cast<int>(button.centre().y);
        int margin = std::max(2, button.width() / 12);
        EXPECT_TRUE(LooksLike(frame.At(button.left - margin, y), kCardCream, 0.2f)) << "left";
        EXPECT_TRUE(LooksLike(frame.At(button.right + margin, y), kCardCream, 0.2f)) << "right";
        // Where the scene says the button is, the frame shows it.
        auto* rect = Find("Next Button")->GetComponent<engine::RectTransform>();
        glm::vec2 centre = rect->ScreenRect().center();
        EXPECT_NEAR(centre.x, button.centre().x, 3.0f);
        EXPECT_NEAR(static_cast<float>(kHeight) - centre.y, button.centre().y, 3.0f);
    }

    // The label, the stored gold and the gold in the top bar after `wins` wins.
    void ExpectProgress(int wins, const std::string& when) {
        int gold = 0;
        for (int w = 1; w <= wins; ++w)
            gold += RewardOfWin(w);
        EXPECT_EQ(TextOf("Level Label"), "Level " + std::to_string(wins + 1)) << when;
        EXPECT_EQ(app->watch().levelNumber(), wins + 1) << when;
        EXPECT_EQ(StoredGold(), static_cast<float>(gold)) << when;
        EXPECT_EQ(TextOf("Top Gold Amount"), std::to_string(gold)) << when;
    }

    engine::ScopedLogCapture quiet;
    std::unique_ptr<testing::ShippedContentCopy> content;
    std::filesystem::path root;
    std::string contentHash;
    std::vector<std::filesystem::path> recordings;
    std::unique_ptr<GameApp> app;
    std::vector<int> coinList;
    int infiniteCoins = 100;
};

TEST_F(PlayThroughTest, TwelveLevelsInOneSittingWithTwoQuits) {
    Frames(2);
    ExpectProgress(0, "fresh save");
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        if (level == kQuitMidLevel) {
            ASSERT_FALSE(TapScrews(2)) << "the level is longer than two taps";
            Start();
            Frames(2);
            ExpectProgress(level - 1, "restarted in the middle of a level");
        }
        ASSERT_TRUE(TapScrews());
        std::optional<PixelBox> button = WaitForWonCard();
        ASSERT_TRUE(button.has_value()) << "no won card with its button on screen";
        std::printf("level %2d (%s): %d taps in this run; Next Level drawn at %dx%d+%d+%d\n", level,
                    app->watch().levelPath().c_str(), app->stats().taps, button->width(),
                    button->height(), button->left, button->top);
        if (level == kQuitDuringCount) {
            // The card has been still since 1.5 s after it opened; the count runs from
            // 3.0 s to 3.5 s.
            Frames(100);
            EXPECT_NE(TextOf("Gold Amount"), std::to_string(static_cast<int>(StoredGold())))
                << "the count is still going";
            Start();
            Frames(2);
            ExpectProgress(level, "restarted during the coin count");
            continue;
        }
        Frames(150);  // the coins land and the gold counts up, as a player watches it
        EXPECT_EQ(TextOf("Gold Amount"), std::to_string(static_cast<int>(StoredGold())));
        TapAt(button->centre());
        Frames(2);
        ExpectProgress(level, "after Next Level");
    }
}

}  // namespace
}  // namespace vellmark
