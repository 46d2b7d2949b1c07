// The daily board played as a person plays it, drawn on a headless GL context: the Daily
// button pressed where it is drawn and on top, the panel's bar and caption seen while the
// board is made, the board won through the autoplay's taps, then the regular level played on
// from where it was. Around it: the reward and the streak stored, the daily's own reports, the
// made board kept for the day (a damaged one made again), a maker that fails, a board that
// does not load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game/DailyProcessMaker.h"
#include "app/game/GameApp.h"
#include "app/game/tests/OffscreenGame.h"
#include "app/game/tests/PixelColour.h"
#include "app/game/tests/SceneLookup.h"
#include "app/game/tests/ShippedContentCopy.h"
#include "app/game/tests/StandInDailyMaker.h"
#include "daily/DailyPlay.h"
#include "daily/DailyStreak.h"
#include "daily/UtcDay.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/LevelManager.h"
#include "puzzle/Autoplay.h"
#include "puzzle/BoardModel.h"
#include "services/save/SaveManager.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/SdkSetup.h"

namespace vellmark {
namespace {

using testing::ToHsv;
using Vellmark::SaveManager::SaveManager;

// The same 9:16 shape as the default 540 by 960 window, at two fifths of its size.
constexpr int kWidth = 216;
constexpr int kHeight = 384;
constexpr int kStartLevel = 3;
constexpr int kDailyGold = 50;                     // content/daily/Daily.json
const glm::vec3 kDailyOrange(0.95f, 0.62f, 0.2f);  // the button and the bar's fill
const char* const kMonday = "2027-01-04";

// Brightness is checked apart from the colour distance. kDailyOrange has a value of 0.95, so a
// matching pixel must be brighter than 0.65; a strongly dimmed button does not count as drawn.
bool LooksLike(glm::u8vec4 pixel, glm::vec3 colour) {
    testing::Hsv a = ToHsv(pixel), b = ToHsv(colour);
    return testing::ColourDistance(a, b) < 0.15f && std::abs(a.value - b.value) < 0.3f;
}

// Returns the daily's reports in the order they were written. Parsing is told not to throw, so a
// line that is not JSON gives a value that is no object and is passed over; a missing file gives
// an empty list.
std::vector<nlohmann::json> DailyReports(const std::filesystem::path& folder) {
    std::vector<nlohmann::json> found;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
        if (report.is_object() && report.value("kind", "") == "daily") found.push_back(report);
    }
    return found;
}

class DailyPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = std::make_unique<testing::ShippedContentCopy>("daily");
        makers.levelText = testing::DailyBoardFrom(content->root() / "levels/Level05.json");
    }
    void TearDown() override {
        // The game goes first, while the SDK and the content folder it was started with are still
        // there.
        app.reset();
        Vellmark::Sdk::PublisherSdk::I().Reset();
        content.reset();
    }
    // Starts the game as if the day were `today`, which must be a valid YYYY-MM-DD date because
    // the parsed day is used unchecked. The store and the SDK are pointed at the test's folder
    // before the game is created, so progress and reports land there from the first frame.
    void Start(const std::string& today, int level = kStartLevel,
               Daily::DailySetup::MakerFactory realMakers = nullptr) {
        app.reset();
        SaveManager::UseStore(content->root() / "save.json");
        Vellmark::Sdk::ConfigureFromSaveDir(content->root());
        std::string error;
        GameAppSetup setup;
        setup.content = content->root();
        setup.level = level;
        setup.width = kWidth;
        setup.height = kHeight;
        setup.dailyMakers = realMakers ? std::move(realMakers) : makers.Factory();
        setup.dailyToday = *Daily::ParseUtcDay(today);
        // A machine without the needed GL skips; one that has it but yields no renderer fails on
        // the next check.
        if (!testing::UseOffscreenGl(setup, 512, &error))
            GTEST_SKIP() << "EGL surfaceless GLES3 is unavailable: " << error;
        ASSERT_NE(setup.renderer, nullptr) << error;
        app = GameApp::Create(std::move(setup), &error);
        ASSERT_NE(app, nullptr) << error;
        Frames(Autoplay::kSettleFrames);
    }

    engine::render::Image Frame() {
        app->Frame();
        return app->render().ReadPixels();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            app->Frame();
    }
    engine::GameObject* Find(const std::string& name) { return testing::FindNamed(*app, name); }
    std::string Label() { return testing::TextNamed(*app, "Level Label"); }
    float StoredGold() { return SaveManager::LoadValue("goldCurrencyAmount", 0.0f); }
    bool PanelOpen() { return Find("Daily Panel")->activeInHierarchy(); }
    std::string BoardName() {
        const BoardModel* board = app->boardModel();
        return board ? board->gameObject()->name() : "";
    }
    engine::UiRect RectOf(const std::string& name) {
        return Find(name)->GetComponent<engine::RectTransform>()->ScreenRect();
    }
    // The pixel of a frame at a point of the screen rectangle space (origin bottom left).
    static glm::u8vec4 At(const engine::render::Image& frame, glm::vec2 p) {
        // Image rows count from the top, so the height is flipped: y = 0 reads row 383 and y = 100
        // reads row 283.
        return frame.At(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
    }

    // Taps the button at its centre once a tap there reaches it, and its face beside the
    // label is drawn in `colour`.
    ::testing::AssertionResult TapDrawn(const std::string& name,
                                        std::optional<glm::vec3> colour = std::nullopt) {
        // A fresh frame is drawn first, so the pixel and the rectangle checked below describe the
        // same moment.
        engine::render::Image frame = Frame();
        const engine::Button& button = *Find(name)->GetComponent<engine::Button>();
        std::string why = Autoplay(app->runtime()).WhyNotPressable(button);
        if (!why.empty()) return ::testing::AssertionFailure() << name << ": " << why;
        const engine::UiRect rect = RectOf(name);
        // A fifth of the way in at mid-height: a button from x = 50 to 150 is sampled at x = 70,
        // clear of the label in its centre.
        const glm::vec2 face{rect.min.x + rect.width() * 0.2f, rect.center().y};
        if (colour && !LooksLike(At(frame, face), *colour))
            return ::testing::AssertionFailure() << name << " is not drawn in its colour";
        // TapPixel counts y from the top, unlike the rectangle, so a centre at y = 100 is tapped
        // at 284.
        app->TapPixel({rect.center().x, static_cast<float>(kHeight) - rect.center().y});
        return ::testing::AssertionSuccess();
    }

    // Frames until the panel has gone (the board is in play); false after `frames`.
    bool UntilPanelGone(int frames) {
        Frames(2);  // a tap just given lands
        for (int f = 0; f < frames && PanelOpen(); ++f)
            Frames(1);
        Frames(2);
        return !PanelOpen();
    }

    // The autoplay wins the level on the board and presses Next Level where it is drawn.
    bool WinAndGoOn() {
        // Wins are counted from here, so the helper can be used several times in one test.
        const int won = app->watch().levelsWon();
        app->SetAutoplay(true);
        // One counter runs through both loops, so winning and then leaving the finished level
        // share a single limit of 5400 frames.
        int f = 0;
        for (; f < 90 * 60 && app->watch().levelsWon() == won; ++f)
            Frames(1);
        for (; f < 90 * 60 && app->watch().levelFinished(); ++f)
            Frames(1);
        // Turned off as soon as the next level is in play, before the autoplay can go on and win
        // that one too.
        app->SetAutoplay(false);
        Frames(Autoplay::kSettleFrames);
        EXPECT_EQ(app->autoplayFailure(), "");
        // Exactly one more win, with the finished level left behind. Running out of frames in
        // either loop fails here, and the captured log is added to explain it.
        const bool on = app->watch().levelsWon() == won + 1 && !app->watch().levelFinished();
        if (!on) ADD_FAILURE() << "won " << app->watch().levelsWon() - won << ":\n" << Log();
        return on;
    }

    std::string Log() {
        std::string all;
        for (const auto& e : quiet->entries)
            all += std::string(e.text) + "\n";
        return all;
    }
    int LevelCounter() {
        return app->runtime().scenes().FindObjectOfType<Managers::LevelManager>()->levelCounter;
    }

    // Declared first, so it is destroyed last and the other members are gone before the capture
    // ends.
    engine::ScopedLogCapture quiet;
    std::unique_ptr<testing::ShippedContentCopy> content;
    testing::StandInDailyMakers makers;
    std::unique_ptr<GameApp> app;
};

// Plays the daily twice on one day with a regular win in between. The first win must pay and start
// the streak, the second must do neither, and the regular progress must come through both
// unchanged.
TEST_F(DailyPlayTest, FromItsButtonToItsWinThenTheRegularLevelsOnTheSameDay) {
    Start(kMonday);
    ASSERT_EQ(Label(), "Level 3");
    // Gold and counter are read before the daily opens, to show later that the win adds the reward
    // once and does not move the regular level counter.
    const float goldBefore = StoredGold();
    const int counterBefore = LevelCounter();

    ASSERT_TRUE(TapDrawn("Daily Button", kDailyOrange));
    Frames(30);  // the panel's entrance, and the maker half-way
    ASSERT_TRUE(PanelOpen());
    engine::render::Image frame = Frame();
    const engine::UiRect card = RectOf("Daily Card");
    EXPECT_TRUE(card.min.x >= 0 && card.min.y >= 0 && card.max.x <= kWidth && card.max.y <= kHeight)
        << "the card is on screen";
    EXPECT_EQ(Autoplay(app->runtime())
                  .WhyNotPressable(*Find("Daily Close Button")->GetComponent<engine::Button>()),
              "");
    EXPECT_EQ(testing::TextNamed(*app, "Daily Streak"), "No streak yet");
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // changing try number open.
    EXPECT_EQ(testing::TextNamed(*app, "Daily Caption").rfind("Making today's board: try ", 0), 0u);
    // The fill's rectangle has to span the whole bar, not just its coloured part. Orange at 5% of
    // the width and another colour at 95% then mean that progress is somewhere in between.
    const engine::UiRect bar = RectOf("Daily Bar Fill");
    EXPECT_TRUE(
        LooksLike(At(frame, {bar.min.x + bar.width() * 0.05f, bar.center().y}), kDailyOrange))
        << "the bar has filled from the left";
    EXPECT_FALSE(
        LooksLike(At(frame, {bar.min.x + bar.width() * 0.95f, bar.center().y}), kDailyOrange))
        << "and is not full yet";

    ASSERT_TRUE(UntilPanelGone(200));
    EXPECT_EQ(Label(), "Daily");
    EXPECT_EQ(BoardName(), "Daily");
    EXPECT_EQ(*makers.made, 1);
    EXPECT_TRUE(std::filesystem::exists(Daily::DailyPlay::KeptFile(content->root(), kMonday)));

    ASSERT_TRUE(WinAndGoOn());
    EXPECT_EQ(StoredGold(), goldBefore + kDailyGold);
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Daily::kStreakKey, 0), 1);
    EXPECT_EQ(SaveManager::LoadValue<std::string>(Daily::kLastWonKey, ""), kMonday);
    const std::vector<nlohmann::json> reports = DailyReports(content->root());
    // An assertion rather than an expectation, because the lines below index both reports. It also
    // shows that the win added only one report after the start.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["name"], "daily_started");
    EXPECT_EQ(reports[1]["name"], "daily_completed");
    EXPECT_EQ(reports[1]["parameters"]["date"], kMonday);
    // Report parameters are stored as text, so the streak is compared with "1" and not with a
    // number.
    EXPECT_EQ(reports[1]["parameters"]["streak"], "1");
    EXPECT_EQ(Label(), "Level 3") << "Next Level went back to the regular level";
    EXPECT_EQ(LevelCounter(), counterBefore);
    EXPECT_NE(BoardName(), "Daily");

    ASSERT_TRUE(WinAndGoOn());
    EXPECT_EQ(Label(), "Level 4");
    // Read after the regular win, so whatever that win paid is already in the amount the second
    // daily is compared with.
    const float goldAtLevel4 = StoredGold();

    // The same day again: the kept board, no maker; its win pays nothing and keeps the streak.
    ASSERT_TRUE(TapDrawn("Daily Button", kDailyOrange));
    // A far shorter limit than the first time's 200 frames, since a kept board needs no making.
    ASSERT_TRUE(UntilPanelGone(60));
    EXPECT_EQ(Label(), "Daily");
    // Still 1 from the first play: the board came from the kept file.
    EXPECT_EQ(*makers.made, 1);
    ASSERT_TRUE(WinAndGoOn());
    EXPECT_EQ(StoredGold(), goldAtLevel4);
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Daily::kStreakKey, 0), 1);
    EXPECT_EQ(Label(), "Level 4");
}

TEST_F(DailyPlayTest, TheNextDayTheStreakGoesOnAndADamagedKeptBoardIsMadeAgain) {
    // The store is chosen before the streak is saved, or the streak would go into another store.
    // Start selects the same file again and finds it there.
    SaveManager::UseStore(content->root() / "save.json");
    // Three days, last won the day before kMonday, so a win on kMonday must make it 4.
    Daily::SaveStreak({3, Daily::ParseUtcDay("2027-01-03")});
    const std::filesystem::path kept = Daily::DailyPlay::KeptFile(content->root(), kMonday);
    std::filesystem::create_directories(kept.parent_path());
    // The text breaks off inside the array, so it cannot be parsed. The stream is a temporary that
    // closes at the end of this statement, so the file is complete before the game starts.
    std::ofstream(kept) << "{\"kind\": \"template\", \"objects\": [";
    Start(kMonday);

    ASSERT_TRUE(TapDrawn("Daily Button", kDailyOrange));
    Frames(30);
    EXPECT_EQ(testing::TextNamed(*app, "Daily Streak"), "Streak: 3 days");
    ASSERT_TRUE(UntilPanelGone(200));
    EXPECT_EQ(*makers.made, 1) << "the damaged board was made again";
    EXPECT_EQ(BoardName(), "Daily");
    ASSERT_TRUE(WinAndGoOn());
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Daily::kStreakKey, 0), 4);
    EXPECT_EQ(SaveManager::LoadValue<std::string>(Daily::kLastWonKey, ""), kMonday);
}

// The failure has to show in the open panel, and closing it must leave the same board in play with
// no file kept for the day.
TEST_F(DailyPlayTest, AMakerThatFailsSaysWhyAndTheRegularLevelStays) {
    makers.failure = "no board was proved winnable in 60 tries";
    makers.tries = 20;
    Start(kMonday);
    const std::string board = BoardName();
    ASSERT_TRUE(TapDrawn("Daily Button", kDailyOrange));
    Frames(40);
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(testing::TextNamed(*app, "Daily Caption"),
              "Today's board could not be made: no board was proved winnable in 60 tries");
    // No colour is given, so only whether the button can be pressed is checked.
    ASSERT_TRUE(TapDrawn("Daily Close Button"));
    Frames(40);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Label(), "Level 3");
    EXPECT_EQ(BoardName(), board);
    EXPECT_FALSE(std::filesystem::exists(Daily::DailyPlay::KeptFile(content->root(), kMonday)));
}

TEST_F(DailyPlayTest, ABoardThatDoesNotLoadIsReportedAndTheRegularLevelStays) {
    // Valid JSON with an unknown component type: it gets through parsing and fails only when the
    // board is built, unlike the cut-off file in the test above.
    makers.levelText =
        "{\"kind\": \"template\", \"objects\": [{\"name\": \"Daily\", "
        "\"components\": [{\"type\": \"NoSuchComponent\"}]}]}";
    makers.tries = 5;
    Start(kMonday);
    const std::string board = BoardName();
    ASSERT_TRUE(TapDrawn("Daily Button", kDailyOrange));
    // Here the panel goes away by itself, whereas after a maker's failure it stays open with the
    // reason until it is closed.
    ASSERT_TRUE(UntilPanelGone(100)) << Log();
    EXPECT_EQ(Label(), "Level 3");
    EXPECT_EQ(BoardName(), board);
    EXPECT_TRUE(quiet->Contains(engine::LogLevel::Error,
                                "the daily board daily/2027-01-04.json does not load"));
    EXPECT_FALSE(std::filesystem::exists(Daily::DailyPlay::KeptFile(content->root(), kMonday)))
        << "a board that does not load is not kept";
    ASSERT_TRUE(WinAndGoOn()) << "the regular level plays on";
    EXPECT_EQ(Label(), "Level 4");
}

// The desktop's maker: this program started again with --make-daily, its progress read from a
// pipe; the board it proves is played and won like any other.
TEST_F(DailyPlayTest, TheProgramMakesTheBoardInAProcessOfItsOwn) {
    // The folder's path is captured by value, so the factory does not depend on the test's content
    // member when the game calls it later.
    Start(kMonday, kStartLevel, [root = content->root()] {
        return std::make_unique<DailyProcessMaker>(VELLMARK_PROGRAM, root);
    });
    ASSERT_TRUE(TapDrawn("Daily Button", kDailyOrange));
    // Allows 3600 frames because a real search runs in another process. If that is not enough, the
    // caption shown at the time becomes the failure message.
    ASSERT_TRUE(UntilPanelGone(60 * 60)) << testing::TextNamed(*app, "Daily Caption");
    EXPECT_EQ(Label(), "Daily");
    EXPECT_EQ(BoardName(), "Daily");
    EXPECT_TRUE(std::filesystem::exists(Daily::DailyPlay::KeptFile(content->root(), kMonday)));
    ASSERT_TRUE(WinAndGoOn());
    // This store began without any gold, so the total is the reward alone. Adding 0.0f turns the
    // integer constant into a float, the type of the stored amount.
    EXPECT_EQ(StoredGold(), kDailyGold + 0.0f);
    EXPECT_EQ(Label(), "Level 3");
}

TEST(DailyProcessMakerTest, AProgramThatFailsIsReportedWithItsReason) {
    // The content folder does not exist, so the started program has to fail. No game or GL context
    // is needed for this.
    DailyProcessMaker maker(VELLMARK_PROGRAM, "/nonexistent-content");
    maker.Start("2027-01-04");
    Daily::MakerStatus status;
    // Up to 6000 polls with 10 ms between them, about a minute. If the program never answers, the
    // state is still Making afterwards and the check below fails instead of the test hanging.
    for (int i = 0; i < 6000 && status.state == Daily::MakerStatus::State::Making; ++i) {
        status = maker.Poll();
        ::usleep(10000);
    }
    EXPECT_EQ(status.state, Daily::MakerStatus::State::Failed);
    EXPECT_FALSE(status.why.empty());
}

}  // namespace
}  // namespace vellmark
