// The level flow on the shipped content with a level list of our own: which level comes
// when, what its label says, and why a start is refused. The save store is a file of the
// test's own, so the progress starts fresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/LevelConfig.h"
#include "flow/LevelFlow.h"
#include "flow/LevelSession.h"
#include "services/save/SaveManager.h"
#include "services/sdk/PublisherSdk.h"

namespace vellmark {
namespace {

namespace fs = std::filesystem;
using Managers::GameManager;
using Managers::GameState;

using Vellmark::SO::LevelConfig;

constexpr const char* kTwoLevels =
    R"({"kind": "asset", "type": "LevelConfig", "levelNoToLoopFrom": 1, "LevelSOList": [)"
    R"({"asset": "levels/data/Level01.json"}, {"asset": "levels/data/Level02.json"}]})";

// A copy of the shipped content in a folder of its own, with `list` as its level list.
class ContentCopy {
public:
    ContentCopy(const std::string& name, const std::string& list) {
        const char* fromEnv = std::getenv("GAME_CONTENT_DIR");
        root_ = fs::temp_directory_path() /
                ("vellmark-levelflow-" + name + "-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(root_);
        fs::copy(fromEnv ? fromEnv : GAME_CONTENT_DIR, root_, fs::copy_options::recursive);
        if (list.empty())
            fs::remove(root_ / LevelConfig::kPath);
        else
            std::ofstream(root_ / LevelConfig::kPath) << list;
        Vellmark::SaveManager::SaveManager::UseStore(root_ / "save.json");
    }
    ~ContentCopy() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

class LevelFlowTest : public ::testing::Test {
protected:
    // The scene takes the loop point from the remote level record: back to the first level.
    LevelFlowTest() {
        RegisterGameContentTypes();
        Vellmark::Sdk::PublisherSdk::I().SetRemoteValues(
            {{"level_config", R"({"levelToLoopFrom": 1})"}});
    }
    ~LevelFlowTest() override {
        flow.reset();
        Vellmark::Sdk::PublisherSdk::I().Reset();
    }

    std::string Start(const std::string& list, int first) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');  // a parameterised test's name
        content = std::make_unique<ContentCopy>(name, list);
        session = std::make_unique<LevelSession>(runtime, content->root());
        std::vector<engine::content::Error> errors;
        if (!session->LoadScene(errors)) return errors.front().ToString();
        std::string error;
        flow = LevelFlow::Start(*session, first, &error);
        return error;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            session->Step();
            flow->Update();
        }
    }
    std::string Label() { return flow->label().text()->text(); }
    int LevelsUnderTheParent() {
        for (const auto& root : runtime.scenes().GetActiveScene().roots())
            if (root->name() == LevelSession::kLevelParent) return root->transform()->childCount();
        return 0;
    }

    engine::ScopedLogCapture quiet;
    engine::Runtime runtime;
    std::unique_ptr<ContentCopy> content;
    std::unique_ptr<LevelSession> session;
    std::unique_ptr<LevelFlow> flow;
};

// A won level stays on screen for the pause, then the next comes with its label, and after
// the last the first comes again.
TEST_F(LevelFlowTest, NextLevelFollowsAfterThePauseAndTheListLoops) {
    ASSERT_EQ(Start(kTwoLevels, 1), "");
    EXPECT_EQ(Label(), "Level 1");
    EXPECT_EQ(flow->levelPath(), "levels/Level01.json");
    EXPECT_EQ(flow->levelCount(), 2);
    Frames(10);
    GameManager::I().LevelCompleted();
    EXPECT_TRUE(flow->waitingForNextLevel());
    EXPECT_EQ(flow->levelsWon(), 1);

    const int pause = static_cast<int>(LevelFlow::kNextLevelDelay * 60.0f);
    Frames(pause - 3);
    EXPECT_EQ(flow->levelsLoaded(), 1) << "the cleared board is still up";
    EXPECT_EQ(Label(), "Level 1");
    Frames(6);
    EXPECT_EQ(flow->levelsLoaded(), 2);
    EXPECT_EQ(flow->levelNumber(), 2);
    EXPECT_EQ(Label(), "Level 2");
    EXPECT_FALSE(flow->waitingForNextLevel());
    EXPECT_EQ(GameManager::I().State(), GameState::Playıng);
    EXPECT_LT(flow->framesInLevel(), 6);
    EXPECT_EQ(LevelsUnderTheParent(), 1) << "only the new level";

    // The list loops back to its first board; the number the player sees keeps growing.
    GameManager::I().LevelCompleted();
    Frames(pause + 3);
    EXPECT_EQ(flow->levelNumber(), 3);
    EXPECT_EQ(flow->levelPath(), "levels/Level01.json");
    EXPECT_EQ(Label(), "Level 3");
    EXPECT_EQ(flow->levelsLoaded(), 3);
    ASSERT_EQ(flow->log().size(), 5u);
    EXPECT_EQ(flow->log()[0], "frame 0: level 1 loaded (levels/Level01.json)");
    EXPECT_EQ(flow->log()[1], "frame 10: level 1 won");
    EXPECT_NE(flow->log()[4].find(": level 3 loaded (levels/Level01.json)"), std::string::npos)
        << flow->log()[4];
}

// A completion that takes no effect (the game manager has finished already) moves nothing.
TEST_F(LevelFlowTest, ASecondCompletionDoesNotSkipALevel) {
    ASSERT_EQ(Start(kTwoLevels, 1), "");
    GameManager::I().LevelCompleted();
    GameManager::I().LevelCompleted();
    Frames(static_cast<int>(LevelFlow::kNextLevelDelay * 60.0f) + 3);
    EXPECT_EQ(flow->levelNumber(), 2);
    EXPECT_EQ(flow->levelsWon(), 1);
}

struct StartCase {
    const char* name;
    std::string list;  // empty: no level list at all
    int first;
    std::string error;  // part of the reason; empty when the start succeeds
    std::string label;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

const StartCase kStarts[] = {
    {"AtTheLevelAskedFor", kTwoLevels, 2, "", "Level 2"},
    {"PastTheListAsTheLoopHasIt", kTwoLevels, 3, "", "Level 3"},
    {"WhereTheStoredProgressIs", kTwoLevels, 0, "", "Level 1"},
    {"WithAnEmptyList", R"({"kind": "asset", "type": "LevelConfig", "LevelSOList": []})", 1,
     "no level loaded at level 1", ""},
    {"WithoutAList", "", 1, "levels/levels.json", ""},
    {"WithAListNamingAMissingLevel",
     R"({"kind": "asset", "type": "LevelConfig", "LevelSOList": [{"asset": "levels/Nowhere.json"}]})",
     1, "levels/Nowhere.json", ""},
};

class LevelFlowStartTest : public LevelFlowTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelFlowStartTest, StartsOrSaysWhy) {
    const StartCase& c = GetParam();
    std::string error = Start(c.list, c.first);
    if (c.error.empty()) {
        ASSERT_EQ(error, "");
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(LevelsUnderTheParent(), 1);
    } else {
        EXPECT_EQ(flow, nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, LevelFlowStartTest, ::testing::ValuesIn(kStarts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vellmark
