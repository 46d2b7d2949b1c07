// The game scene as the game runs it, on the shipped content with a level list of our own:
// the level it starts, what the game manager reports and in which order, the interface state
// it switches to, the next-level and reload buttons, the next level read while the won panel
// shows, and the debug console setting. The save
// store is a file of the test's own, so the progress starts fresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "engine/console/DebugConsole.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GameSceneContext.h"
#include "flow/LevelConfig.h"
#include "flow/LevelManager.h"
#include "flow/LevelManagerBase.h"
#include "flow/LevelSession.h"
#include "flow/LevelSetupHandler.h"
#include "flow/LevelWatch.h"
#include "flow/UIManager.h"
#include "flow/VellmarkUIButtonNextLevel.h"
#include "flow/VellmarkUIButtonReloadLevel.h"
#include "puzzle/TileController.h"
#include "services/save/SaveManager.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/RecordingSink.h"
#include "ui/WinPanelView.h"

namespace vellmark {
namespace {

namespace fs = std::filesystem;
using Managers::GameManager;
using Managers::GameState;
using Managers::UIManager;
using Managers::UIState;
using Vellmark::Sdk::ReportKind;
using Vellmark::SO::LevelConfig;

constexpr const char* kTwoLevels =
    R"({"kind": "asset", "type": "LevelConfig", "levelNoToLoopFrom": 1, "LevelSOList": [)"
    R"({"asset": "levels/data/Level01.json"}, {"asset": "levels/data/Level02.json"}]})";

// A copy of the shipped content in a folder of its own, with our level list.
class ContentCopy {
public:
    explicit ContentCopy(std::string name) {
        std::replace(name.begin(), name.end(), '/', '-');  // a parameterised test's name
        const char* fromEnv = std::getenv("GAME_CONTENT_DIR");
        root_ = fs::temp_directory_path() /
                ("vellmark-gamescene-" + name + "-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(root_);
        fs::copy(fromEnv ? fromEnv : GAME_CONTENT_DIR, root_, fs::copy_options::recursive);
        std::ofstream(root_ / LevelConfig::kPath) << kTwoLevels;
        Vellmark::SaveManager::SaveManager::UseStore(root_ / "save.json");
    }
    ~ContentCopy() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root_ / path) << text;
    }

private:
    fs::path root_;
};

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() : content(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        RegisterGameContentTypes();
        // The scene takes the loop point from the remote level record: back to the first level.
        Vellmark::Sdk::PublisherSdk::I().SetRemoteValues(
            {{"level_config", R"({"levelToLoopFrom": 1})"}});
        reports = Vellmark::Sdk::RecordReports(Vellmark::Sdk::PublisherSdk::I());
    }
    ~GameSceneTest() override {
        watch.reset();
        Vellmark::Sdk::PublisherSdk::I().Reset();
    }

    // Loads the scene as the game does; its first frame starts the level.
    void Start() {
        session = std::make_unique<LevelSession>(runtime, content.root());
        std::vector<engine::content::Error> errors;
        ASSERT_TRUE(session->LoadScene(errors, LevelSession::Levels::FromProgress))
            << engine::content::JoinErrors(errors);
        watch = std::make_unique<LevelWatch>(runtime);
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            session->Step();
            watch->Update();
        }
    }
    std::string Label() {
        auto* ui = runtime.scenes().FindObjectOfType<UIManager>();
        return ui && ui->levelNumberText.Get() ? ui->levelNumberText.Get()->text() : "";
    }
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        for (const auto& r : *reports) {
            const char* kind = r.kind == ReportKind::LevelStarted     ? "started"
                               : r.kind == ReportKind::LevelCompleted ? "completed"
                               : r.kind == ReportKind::LevelFailed    ? "failed"
                                                                      : "other";
            out.push_back(std::string(kind) + " " + std::to_string(r.level));
        }
        return out;
    }
    bool WinPanelShown() {
        auto* panel = runtime.scenes().FindObjectOfType<WinPanelView>();
        return panel != nullptr;
    }
    int LevelsUnderTheParent() {
        for (const auto& root : runtime.scenes().GetActiveScene().roots())
            if (root->name() == LevelSession::kLevelParent) return root->transform()->childCount();
        return 0;
    }
    int GameManagers() {
        return static_cast<int>(runtime.scenes().FindObjectsOfType<GameManager>().size());
    }

    engine::ScopedLogCapture quiet;
    engine::Runtime runtime;
    ContentCopy content;
    std::shared_ptr<Vellmark::Sdk::ReportList> reports;
    std::unique_ptr<LevelSession> session;
    std::unique_ptr<LevelWatch> watch;
};

// Fresh install: level 1 starts and says so; its completion reports 1, opens the won panel
// and moves the progress; the next-level button starts level 2 and puts the panels back.
TEST_F(GameSceneTest, ALevelFromStartToTheNextThroughTheButton) {
    Start();
    EXPECT_EQ(Label(), "Level 1");
    EXPECT_EQ(watch->levelPath(), "levels/Level01.json");
    EXPECT_EQ(GameManager::I().State(), GameState::Playıng);
    EXPECT_EQ(Reports(), std::vector<std::string>{"started 1"});
    EXPECT_FALSE(WinPanelShown());

    Frames(10);
    GameManager::I().LevelCompleted();
    EXPECT_EQ(GameManager::I().State(), GameState::Finished);
    EXPECT_EQ(UIManager::I().State(), UIState::Won);
    EXPECT_TRUE(WinPanelShown()) << "switched inside the call";
    EXPECT_EQ(watch->levelNumber(), 2) << "the progress moved on";
    EXPECT_EQ(Label(), "Level 1") << "the label changes with the next start";
    Frames(120);  // the panel's entrance: a player presses once it is in

    runtime.scenes().FindObjectOfType<VellmarkUIButtonNextLevel>()->TaskOnClick();
    EXPECT_EQ(Label(), "Level 2");
    EXPECT_EQ(UIManager::I().State(), UIState::Init);
    EXPECT_EQ(UIManager::I().previousState, UIState::Won);
    Frames(60);  // the won panel's exit
    EXPECT_FALSE(WinPanelShown());
    EXPECT_EQ(watch->levelPath(), "levels/Level02.json");
    EXPECT_EQ(LevelsUnderTheParent(), 1) << "only the new level";
    EXPECT_EQ(Reports(), (std::vector<std::string>{"started 1", "completed 1", "started 2"}));
    ASSERT_EQ(watch->log().size(), 3u);
    EXPECT_EQ(watch->log()[0], "frame 0: level 1 loaded (levels/Level01.json)");
    EXPECT_EQ(watch->log()[1], "frame 11: level 1 won");
    EXPECT_EQ(watch->log()[2], "frame 131: level 2 loaded (levels/Level02.json)");
}

// A long sitting keeps only the last lines of its log, and says how many went before them.
TEST_F(GameSceneTest, TheLogKeepsABoundedTailOfALongSitting) {
    Start();
    const int wins = 120;  // two lines each, and the first level's load: 241 lines
    for (int i = 0; i < wins; ++i) {
        GameManager::I().LevelCompleted();
        Frames(2);
        auto* next = runtime.scenes().FindObjectOfType<VellmarkUIButtonNextLevel>();
        ASSERT_TRUE(next) << "after " << i << " wins";
        next->TaskOnClick();
        Frames(60);  // the won panel's exit
    }
    EXPECT_EQ(watch->levelsWon(), wins);
    const std::size_t total = 2 * wins + 1;
    const std::size_t dropped = total - LevelWatch::kLogTail;
    std::vector<std::string> log = watch->log();
    ASSERT_EQ(log.size(), LevelWatch::kLogTail + 1);
    EXPECT_EQ(watch->logLinesDropped(), dropped);
    EXPECT_EQ(log.front(), "(" + std::to_string(dropped) + " earlier lines not kept)");
    EXPECT_NE(log.back().find(": level 121 loaded"), std::string::npos) << log.back();
    EXPECT_NE(log[1].find(": level 21 won"), std::string::npos) << log[1];
}

// The scene reads no level it does not play; the win reads the next one, and the press builds
// it, tiles and all, in the frame it lands in, without reading a file.
TEST_F(GameSceneTest, TheWinReadsTheNextLevelAndThePressBuildsItAtOnce) {
    Start();
    engine::content::AssetDatabase& assets = session->assets();
    EXPECT_TRUE(assets.IsLoaded("levels/Level01.json"));
    EXPECT_FALSE(assets.IsLoaded("levels/Level02.json")) << "the scene load read every level";

    Frames(10);
    GameManager::I().LevelCompleted();
    Frames(120);
    // A frame takes the worker's read in once it is done; a busy machine's may not be yet.
    runtime.scenes().FindObjectOfType<Managers::LevelManager>()->FinishPreload();
    EXPECT_TRUE(assets.IsLoaded("levels/Level02.json")) << "not read while the panel shows";
    const size_t reads = assets.fileReads();
    engine::GameObject* parent = nullptr;
    for (const auto& root : runtime.scenes().GetActiveScene().roots())
        if (root->name() == LevelSession::kLevelParent) parent = root.get();
    ASSERT_TRUE(parent);
    engine::Transform* oldBoard = parent->transform()->GetChild(0);

    runtime.scenes().FindObjectOfType<VellmarkUIButtonNextLevel>()->TaskOnClick();
    EXPECT_EQ(assets.fileReads(), reads) << "the press read a file";
    ASSERT_EQ(parent->transform()->childCount(), 2) << "the old board goes at the frame's end";
    engine::GameObject* board = parent->transform()->GetChild(1)->gameObject();
    EXPECT_NE(board, oldBoard->gameObject());
    EXPECT_TRUE(board->activeInHierarchy());
    EXPECT_FALSE(board->GetComponentsInChildren<TileController>().empty());
    EXPECT_EQ(watch->levelPath(), "levels/Level02.json");
    EXPECT_FALSE(assets.IsLoaded("levels/Level01.json")) << "the level before is let go";
}

// A level closes once: a second completion, or a failure after it, changes and reports
// nothing. A failure sets the state, then the interface, then reports, without advancing.
TEST_F(GameSceneTest, ALevelClosesOnceAndAFailureDoesNotAdvance) {
    Start();
    GameManager::I().LevelCompleted();
    GameManager::I().LevelCompleted();
    GameManager::I().LevelFailed();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"started 1", "completed 1"}));
    EXPECT_EQ(UIManager::I().State(), UIState::Won);

    GameManager::I().SetupStartLevel();
    std::vector<std::string> order;
    engine::Delegate<> onUi = engine::Delegate<>::FromLambda(
        [&] {
            order.push_back(GameManager::I().State() == GameState::Finished ? "ui after state"
                                                                            : "ui first");
        },
        &order);
    UIManager::OnStateChange.AddListener(onUi);
    GameManager::I().LevelFailed();
    UIManager::OnStateChange.RemoveListener(onUi);
    EXPECT_EQ(order, std::vector<std::string>{"ui after state"});
    EXPECT_EQ(UIManager::I().State(), UIState::Lost);
    EXPECT_EQ(Reports().back(), "failed 2");
    EXPECT_EQ(watch->levelNumber(), 2) << "a failure does not advance";
}

// The reload button marks the restart and loads the game scene again by its build index:
// the same level comes back under a new game manager, which is the one I() answers, and
// the one from before has gone.
TEST_F(GameSceneTest, TheReloadButtonRestartsTheSameLevel) {
    Start();
    Frames(5);
    runtime.scenes().FindObjectOfType<VellmarkUIButtonReloadLevel>()->TaskOnClick();
    EXPECT_TRUE(Managers::LevelManagerBase::I().isRestarted);
    Frames(3);
    EXPECT_EQ(watch->levelsLoaded(), 2);
    EXPECT_EQ(watch->levelPath(), "levels/Level01.json");
    EXPECT_EQ(Label(), "Level 1");
    EXPECT_EQ(GameManagers(), 1);
    EXPECT_EQ(&GameManager::I(), runtime.scenes().FindObjectOfType<GameManager>());
    EXPECT_EQ(Reports(), (std::vector<std::string>{"started 1", "started 1"}));

    // The new manager closes the level and moves on as the first did.
    GameManager::I().LevelCompleted();
    EXPECT_EQ(watch->levelNumber(), 2);
    EXPECT_TRUE(WinPanelShown());
}

// The program reaches the scene's objects through the scene's context, as a look at the scene
// would see them: the won panel and its button only while they show, and after a reload the
// new scene's objects, never the ones that went with the old.
TEST_F(GameSceneTest, TheScenesContextHandsOutItsObjectsWhileTheyShow) {
    Start();
    using Bound = GameSceneContext;
    ASSERT_NE(Bound::Of(runtime.scenes().GetActiveScene()), nullptr);
    engine::Ref<LevelSetupHandler> before(Bound::ActiveBound<LevelSetupHandler>(runtime));
    ASSERT_TRUE(before);
    runtime.scenes().FindObjectOfType<VellmarkUIButtonReloadLevel>()->TaskOnClick();
    Frames(3);
    EXPECT_FALSE(before) << "went with the old scene";
    auto* after = Bound::ActiveBound<LevelSetupHandler>(runtime);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after, runtime.scenes().FindObjectOfType<LevelSetupHandler>());
    EXPECT_EQ(watch->levelManager(), runtime.scenes().FindObjectOfType<Managers::LevelManager>());

    EXPECT_EQ(Bound::ActiveBound<WinPanelView>(runtime), nullptr);
    EXPECT_EQ(Bound::ActiveBound<VellmarkUIButtonNextLevel>(runtime), nullptr);
    GameManager::I().LevelCompleted();
    Frames(120);
    auto* panel = Bound::ActiveBound<WinPanelView>(runtime);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel, runtime.scenes().FindObjectOfType<WinPanelView>());
    EXPECT_EQ(Bound::ActiveBound<VellmarkUIButtonNextLevel>(runtime),
              runtime.scenes().FindObjectOfType<VellmarkUIButtonNextLevel>());
    EXPECT_TRUE(watch->levelFinished());
}

// Levels the caller loads itself: the scene's own level start is switched off before its
// first frame, so nothing is built under the level parent.
TEST_F(GameSceneTest, ASceneForTheCallersLevelsStartsNoneOfItsOwn) {
    session = std::make_unique<LevelSession>(runtime, content.root());
    std::vector<engine::content::Error> errors;
    ASSERT_TRUE(session->LoadScene(errors, LevelSession::Levels::FromCaller))
        << engine::content::JoinErrors(errors);
    watch = std::make_unique<LevelWatch>(runtime);
    Frames(5);
    auto* handler = runtime.scenes().FindObjectOfType<LevelSetupHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler->enabled());
    EXPECT_EQ(watch->levelsLoaded(), 0);
    EXPECT_EQ(LevelsUnderTheParent(), 0);
}

class DebugConsoleSettingTest : public GameSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DebugConsoleSettingTest, TheConsoleComesOnlyWhenTheSettingsAskForIt) {
    content.Write("config/VellmarkConfig.json",
                  std::string(R"({"kind": "asset", "type": "VellmarkConfig", )") +
                      R"("debugConsoleEnabled": )" + (GetParam() ? "true" : "false") + "}");
    Start();
    EXPECT_EQ(engine::DebugConsole::Find(runtime) != nullptr, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Settings, DebugConsoleSettingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Enabled" : "Disabled"; });

}  // namespace
}  // namespace vellmark
