// The level manager: which level index each level start plays under a configuration (level
// list, loop point, levels switched off remotely), the warnings it gives, the cases no level
// can be chosen in, the progress it keeps in the save store across a restart, and the
// template it reads ahead for the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game/GameContentTypes.h"
#include "core/Keys.h"
#include "engine/base/Log.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "flow/LevelManager.h"
#include "services/remoteconfig/RemoteConfigData.h"
#include "services/save/SaveManager.h"

// The cases name only the settings they change; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

namespace fs = std::filesystem;
using Managers::LevelManager;
using Save = Vellmark::SaveManager::SaveManager;
using Vellmark::RemoteConfig::RemoteConfigData;
using Vellmark::RemoteConfig::RemoteLevelConfig;
using Vellmark::SO::GameLevelData;
using Vellmark::SO::LevelConfig;

constexpr const char* kLoopWarning =
    "'levelToLoopFrom' variable on Remote Manager Level Config should assign to be between '1' "
    "& maxLevelCount ! It has been set as '1' to loop from start level";

struct Progression {
    int templates = 5;
    int localLoop = 2;
    bool useRemote = false;
    int remoteLoop = 0;
    std::vector<RemoteLevelConfig> switches;
    std::vector<int> emptySlots;            // level indices left empty in the list
    std::optional<int32_t> storedCount;     // "playedLevelCount" in the store at creation
    std::optional<int32_t> storedPosition;  // "currentLevel" in the store at creation
};

constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// A save store in a temporary folder; a level list of one-object template files there, read
// through the runtime's asset database; the level manager with its generator, its parent and a
// remote-config holder, wired as the container would.
class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name holds a '/', which would make a folder inside one that
        // the tear-down leaves behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir = fs::temp_directory_path() /
              ("vellmark-levels-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        Save::UseStore(dir / "save.json");
        assets = std::make_unique<engine::content::AssetDatabase>(dir / "content");
        RegisterGameContentTypes();  // the level-data files' type
    }
    void TearDown() override {
        runtime.reset();
        fs::remove_all(dir);
    }

    void Restart() {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        Save::UseStore(dir / "save.json");  // read from the file again
    }

    static std::string LevelFile(int i) { return "levels/L" + std::to_string(i) + ".json"; }
    static std::string DataFile(int i) { return "levels/D" + std::to_string(i) + ".json"; }
    void WriteLevelFile(int i, const std::string& text) const {
        fs::create_directories(dir / "content/levels");
        std::ofstream(dir / "content" / LevelFile(i)) << text;
    }

    LevelManager& Make(const Progression& s) {
        engine::content::RuntimeAssets::Attach(*runtime, *assets);
        if (s.storedCount) Save::SaveValue(Keys::PLAYED_LEVEL_COUNT, *s.storedCount);
        if (s.storedPosition) Save::SaveValue(Keys::CURRENT_LEVEL, *s.storedPosition);
        config = std::make_shared<LevelConfig>();
        config->levelNoToLoopFrom = s.localLoop;
        for (int i = 0; i < s.templates; ++i) {
            WriteLevelFile(i, R"({"kind": "template", "objects": [{"name": "Level index )" +
                                  std::to_string(i) + R"("}]})");
            std::ofstream(dir / "content" / DataFile(i))
                << R"({"kind": "asset", "type": "GameLevelData", "levelTemplate": {"asset": ")" +
                       LevelFile(i) + R"("}})";
            config->levelSOList.emplace_back(DataFile(i));
        }
        for (int i : s.emptySlots)
            config->levelSOList[static_cast<size_t>(i)] = {};
        holder = engine::GameObject::Create("Remote Config")->AddComponent<RemoteConfigData>();
        holder->levelConfig.value.levelToLoopFrom = s.remoteLoop;
        holder->levelConfig.value.levelConfigs = s.switches;
        parent = engine::GameObject::Create("Level Parent");
        engine::GameObject* object = engine::GameObject::Create("Level Manager");
        object->SetActive(false);  // fields first, as the container fills them before Awake
        LevelManager* manager = object->AddComponent<LevelManager>();
        auto* generator = object->AddComponent<Managers::LevelGenerator>();
        generator->levelParent = parent->transform();
        manager->levelGenerator = generator;
        manager->vellmarkLevelConfig = config;
        manager->remoteConfigData = holder;
        manager->useRemoteLevelConfig = s.useRemote;
        object->SetActive(true);
        return *manager;
    }

    // The level index on the board's newest copy, or -1 when the load built nothing.
    int Played(const LevelManager& manager) const {
        const auto& data = manager.GetCurrentGameLevelData();
        for (size_t i = 0; i < config->levelSOList.size(); ++i)
            if (data && config->levelSOList[i].path() == data->path()) return static_cast<int>(i);
        return -1;
    }
    int Children() const { return parent->transform()->childCount(); }

    // Level starts and completions as the game manager makes them.
    std::vector<int> Play(LevelManager& manager, int starts) {
        std::vector<int> played;
        for (int i = 0; i < starts; ++i) {
            manager.LoadCurrentLevel();
            played.push_back(Played(manager));
            runtime->Step(1.0f / 60.0f);
            manager.SetNextLevel();
        }
        return played;
    }

    fs::path dir;
    std::unique_ptr<engine::content::AssetDatabase> assets;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    std::shared_ptr<LevelConfig> config;
    RemoteConfigData* holder = nullptr;
    engine::GameObject* parent = nullptr;
};

RemoteLevelConfig Off(int levelNumber) {
    return {levelNumber, false};
}

struct SequenceCase {
    const char* name;
    Progression setup;
    std::vector<int> played;  // level index of each start; -1: nothing loaded
    std::vector<int> lists[2];
    const char* warning;  // part of the one warning or error expected, or null
};

void PrintTo(const SequenceCase& c, std::ostream* out) {
    *out << c.name;
}

const SequenceCase kSequences[] = {
    {"LoopPoint2",
     {.localLoop = 2},
     {0, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2},
     {{0, 1, 2, 3, 4}, {1, 2, 3, 4}},
     nullptr},
    {"LoopPoint1",
     {.localLoop = 1},
     {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0},
     {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
     nullptr},
    {"LoopPoint2Level3Off",
     {.localLoop = 2, .switches = {Off(3)}},
     {0, 1, 3, 4, 1, 3, 4, 1},
     {{0, 1, 3, 4}, {1, 3, 4}},
     nullptr},
    // At counter 4 the loop formula lands on the level just played: it is skipped.
    {"LoopPoint2Level1Off",
     {.localLoop = 2, .switches = {Off(1)}},
     {1, 2, 3, 4, 1, 2, 3, 4, 1},
     {{1, 2, 3, 4}, {1, 2, 3, 4}},
     nullptr},
    {"LoopPointAboveTheCount",
     {.localLoop = 7},
     {0, 1, 2, 3, 4, 0, 1},
     {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
     kLoopWarning},
    // A loop point below 1 loops from the start, as one above the count does.
    {"LoopPoint0",
     {.localLoop = 0},
     {0, 1, 2, 3, 4, 0, 1},
     {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
     "'levelNoToLoopFrom' 0 of the level list is below 1"},
    {"NegativeLoopPoint",
     {.localLoop = -3},
     {0, 1, 2, 3, 4, 0, 1},
     {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
     "'levelNoToLoopFrom' -3 of the level list is below 1"},
    {"LoopPointOfTheLowestInt",
     {.localLoop = kIntMin},
     {0, 1, 2, 3, 4, 0},
     {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
     "'levelNoToLoopFrom' -2147483648 of the level list is below 1"},
    {"LoopPointOfTheHighestInt",
     {.localLoop = kIntMax},
     {0, 1, 2, 3, 4, 0},
     {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
     kLoopWarning},
    {"RemoteLoopPointWhenAskedFor",
     {.localLoop = 2, .useRemote = true, .remoteLoop = 4},
     {0, 1, 2, 3, 4, 3, 4, 3},
     {{0, 1, 2, 3, 4}, {3, 4}},
     nullptr},
    // The shipped scene asks for the remote loop point, but with no remote file the record
    // holds its authored 0: the level list's loop point holds.
    {"RemoteRecordWithoutALoopPointKeepsTheListsOwn",
     {.localLoop = 4, .useRemote = true, .remoteLoop = 0, .switches = {Off(5)}},
     {0, 1, 2, 3, 3, 3},
     {{0, 1, 2, 3}, {3}},
     nullptr},
    {"NegativeRemoteLoopPointIsRefused",
     {.localLoop = 3, .useRemote = true, .remoteLoop = -2},
     {0, 1, 2, 3, 4, 2, 3},
     {{0, 1, 2, 3, 4}, {2, 3, 4}},
     "is below 1: the level list's loop point is used"},
    {"RemoteLoopPointOfTheLowestIntIsRefused",
     {.localLoop = 3, .useRemote = true, .remoteLoop = kIntMin},
     {0, 1, 2, 3, 4, 2, 3},
     {{0, 1, 2, 3, 4}, {2, 3, 4}},
     "'levelToLoopFrom' -2147483648 on Remote Manager Level Config is below 1"},
    {"RemoteLoopPointOfTheHighestInt",
     {.localLoop = 3, .useRemote = true, .remoteLoop = kIntMax},
     {0, 1, 2, 3, 4, 0},
     {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
     kLoopWarning},
    // A loop of one level plays it at every start, one level counted per win (see
    // ALoopOfOneLevelCountsOneLevelPerWin).
    {"LoopOfOneLevel", {.localLoop = 5}, {0, 1, 2, 3, 4, 4, 4, 4}, {{0, 1, 2, 3, 4}, {4}}, nullptr},
    {"EnabledSwitchesChangeNothing",
     {.localLoop = 2, .switches = {{2, true}, {3, true}}},
     {0, 1, 2, 3, 4, 1},
     {{0, 1, 2, 3, 4}, {1, 2, 3, 4}},
     nullptr},
    // Disabled levels below the loop point: (counter + 1 - loop point) comes out negative and
    // wraps into the after-loop list instead of indexing before it.
    {"NegativeLoopPositionWraps",
     {.templates = 6, .localLoop = 5, .switches = {Off(1), Off(2), Off(3)}},
     {3, 4, 5, 4, 5, 4},
     {{3, 4, 5}, {4, 5}},
     nullptr},
    // Unknown and repeated switches are passed over one by one: the ones after them count.
    {"AnUnknownSwitchKeepsTheOnesAfterIt",
     {.localLoop = 2, .switches = {Off(9), Off(0), Off(2)}},
     {0, 2, 3, 4, 2, 3, 4},
     {{0, 2, 3, 4}, {2, 3, 4}},
     "There is no 'Level => (9)'"},
    {"ASwitchOfTheLowestIntKeepsTheOnesAfterIt",
     {.localLoop = 2, .switches = {Off(kIntMin), Off(3)}},
     {0, 1, 3, 4, 1},
     {{0, 1, 3, 4}, {1, 3, 4}},
     "There is no 'Level => (-2147483648)'"},
    {"ASwitchOfTheHighestIntKeepsTheOnesAfterIt",
     {.localLoop = 2, .switches = {Off(kIntMax), Off(3)}},
     {0, 1, 3, 4, 1},
     {{0, 1, 3, 4}, {1, 3, 4}},
     "There is no 'Level => (2147483647)'"},
    {"ARepeatedSwitchKeepsTheOnesAfterIt",
     {.localLoop = 2, .switches = {Off(2), Off(2), Off(4)}},
     {0, 2, 4, 2, 4},
     {{0, 2, 4}, {2, 4}},
     "There is no 'Level => (2)'"},
    // Switches that leave nothing to play are dropped: the level list plays as it stands.
    {"EveryLevelOffPlaysTheLevelList",
     {.templates = 2, .localLoop = 1, .switches = {Off(1), Off(2)}},
     {0, 1, 0, 1},
     {{0, 1}, {0, 1}},
     "(every level is off): the level list is played without its switches"},
    {"EveryLevelFromTheLoopPointOffPlaysTheLevelList",
     {.templates = 3, .localLoop = 3, .switches = {Off(3)}},
     {0, 1, 2, 2},
     {{0, 1, 2}, {2}},
     "(every level from the loop point on is off): the level list is played without"},
    // Stored numbers: a count out of range starts again from 0; any position wraps.
    {"StoredCountOfTheHighestIntStartsAgain",
     {.localLoop = 2, .storedCount = kIntMax},
     {0, 1, 2, 3, 4, 1},
     {{0, 1, 2, 3, 4}, {1, 2, 3, 4}},
     "'playedLevelCount' 2147483647 in the save store is outside 0 to 2000000000"},
    {"NegativeStoredCountStartsAgain",
     {.localLoop = 2, .storedCount = -1},
     {0, 1, 2, 3, 4, 1},
     {{0, 1, 2, 3, 4}, {1, 2, 3, 4}},
     "'playedLevelCount' -1 in the save store"},
    {"StoredCountOfTheLowestIntStartsAgain",
     {.localLoop = 2, .storedCount = kIntMin},
     {0, 1},
     {{0, 1, 2, 3, 4}, {1, 2, 3, 4}},
     "'playedLevelCount' -2147483648 in the save store"},
    {"AVeryLargeStoredCountLoops",
     {.localLoop = 2, .storedCount = 1000000000},
     {4, 1, 2, 3, 4},
     {{0, 1, 2, 3, 4}, {1, 2, 3, 4}},
     nullptr},
    {"TheLargestStoredCountIsTaken",
     {.localLoop = 2, .storedCount = Managers::LevelManagerBase::kMaxLevelCounter},
     {4},
     {{0, 1, 2, 3, 4}, {1, 2, 3, 4}},
     nullptr},
    {"StoredPositionOfTheHighestIntWraps",
     {.localLoop = 2, .storedPosition = kIntMax},
     {2, 3, 4, 0, 1, 2},
     {{0, 1, 2, 3, 4}, {1, 2, 3, 4}},
     nullptr},
    {"StoredPositionOfTheLowestIntWraps",
     {.localLoop = 2, .storedPosition = kIntMin},
     {2, 3, 4, 0, 1, 2},
     {{0, 1, 2, 3, 4}, {1, 2, 3, 4}},
     nullptr},
    {"NoLevels",
     {.templates = 0, .localLoop = 0},
     {-1},
     {{}, {}},
     "LEVEL SO LIST IS NULL OR EMPTY"},
};

class LevelSequenceTest : public LevelManagerTest,
                          public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(LevelSequenceTest, PlaysTheLevelIndicesOfItsConfiguration) {
    const SequenceCase& c = GetParam();
    engine::ScopedLogCapture log;
    LevelManager& manager = Make(c.setup);
    EXPECT_EQ(manager.LevelIndexesToUse(), c.lists[0]);
    EXPECT_EQ(manager.LevelIndexesToUseAfterLoop(), c.lists[1]);
    EXPECT_EQ(Play(manager, static_cast<int>(c.played.size())), c.played);
    if (c.warning) {
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, c.warning) ||
                    log->Contains(engine::LogLevel::Error, c.warning))
            << c.warning;
    } else {
        EXPECT_EQ(log->Count(engine::LogLevel::Warning) + log->Count(engine::LogLevel::Error), 0u);
    }
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(Children(), c.played.back() < 0 ? 0 : 1) << "one board at most, never a stale one";
}

// Each start finds its template read already, with the database emptied before each preload:
// the preload asks the question the start answers, loop, skips and switches included.
TEST_P(LevelSequenceTest, ThePreloadReadsWhatTheNextStartBuilds) {
    const SequenceCase& c = GetParam();
    engine::ScopedLogCapture log;
    LevelManager& manager = Make(c.setup);
    for (size_t i = 0; i < c.played.size(); ++i) {
        assets->Clear();
        manager.PreloadNextLevel();
        manager.FinishPreload();
        const size_t reads = assets->fileReads();
        manager.LoadCurrentLevel();
        EXPECT_EQ(Played(manager), c.played[i]) << "start " << i;
        EXPECT_EQ(assets->fileReads(), reads) << "start " << i << " read a file";
        runtime->Step(1.0f / 60.0f);
        manager.SetNextLevel();
    }
}

INSTANTIATE_TEST_SUITE_P(Configurations, LevelSequenceTest, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// The lists as the manager first built them, a search and an erase per switch, kept as the
// reference the one-pass build must match.
struct ReferenceLists {
    std::vector<int> inOrder, afterLoop;
    int count = 0;
};

ReferenceLists BuildByErasing(int templates, int loopFrom,
                              const std::vector<RemoteLevelConfig>& switches, bool apply) {
    ReferenceLists r{{}, {}, templates};
    for (int i = 0; i < templates; ++i) {
        r.inOrder.push_back(i);
        if (i >= loopFrom - 1) r.afterLoop.push_back(i);
    }
    if (!apply) return r;
    for (const RemoteLevelConfig& entry : switches) {
        const int index = entry.levelNumber - 1;
        auto at = std::find(r.inOrder.begin(), r.inOrder.end(), index);
        if (entry.isEnabled || at == r.inOrder.end()) continue;
        --r.count;
        r.inOrder.erase(at);
        auto after = std::find(r.afterLoop.begin(), r.afterLoop.end(), index);
        if (after != r.afterLoop.end()) r.afterLoop.erase(after);
    }
    if (r.inOrder.empty() || r.afterLoop.empty())
        return BuildByErasing(templates, loopFrom, switches, false);
    return r;
}

TEST_F(LevelManagerTest, TheListsMatchTheErasingBuildForEveryLoopPointAndSwitchSet) {
    constexpr int kTemplates = 12;
    const std::vector<RemoteLevelConfig> switchSets[] = {
        {},
        {Off(1)},
        {Off(6)},
        {Off(12)},
        {Off(3), Off(3), {4, true}, Off(4)},
        {Off(0), Off(13), Off(-2)},
        {Off(6), Off(7), Off(8), Off(9), Off(10), Off(11), Off(12)},
        {Off(12), Off(11), Off(10), Off(9), Off(8), Off(7), Off(6), Off(5), Off(4), Off(3), Off(2),
         Off(1)},
        {Off(2), Off(4), Off(6), Off(8), Off(10)},
    };
    engine::ScopedLogCapture quiet;
    for (int loop : {1, 2, 6, 11, 12, 13}) {
        const int loopFrom = loop > kTemplates ? 1 : loop;
        for (size_t set = 0; set < std::size(switchSets); ++set) {
            SCOPED_TRACE("loop point " + std::to_string(loop) + ", switch set " +
                         std::to_string(set));
            Restart();
            const LevelManager& manager =
                Make({.templates = kTemplates, .localLoop = loop, .switches = switchSets[set]});
            const ReferenceLists expected =
                BuildByErasing(kTemplates, loopFrom, switchSets[set], true);
            EXPECT_EQ(manager.LevelIndexesToUse(), expected.inOrder);
            EXPECT_EQ(manager.LevelIndexesToUseAfterLoop(), expected.afterLoop);
            EXPECT_EQ(manager.MaxLevelCount(), expected.count);
        }
    }
}

TEST_F(LevelManagerTest, FreshInstallStoresZerosAndSixthStartIsLevelSixAtIndexOne) {
    LevelManager& manager = Make({});
    EXPECT_EQ(manager.levelCounter, 0);
    EXPECT_EQ(manager.GetCurrentLevel(), 0);
    manager.LoadCurrentLevel();
    EXPECT_EQ(Played(manager), 0);
    EXPECT_EQ(Save::LoadValue<int32_t>(Keys::PLAYED_LEVEL_COUNT, -1), 0);
    EXPECT_EQ(Save::LoadValue<int32_t>(Keys::CURRENT_LEVEL, -1), 0);
    manager.SetNextLevel();
    Play(manager, 4);
    manager.LoadCurrentLevel();
    EXPECT_EQ(Played(manager), 1);
    EXPECT_EQ(manager.levelCounter + 1, 6) << "the sixth start shows Level 6";
}

TEST_F(LevelManagerTest, AStartWithoutACompletionMovesOnUnlessRestarted) {
    LevelManager& manager = Make({});
    manager.LoadCurrentLevel();
    manager.PreloadNextLevel();
    EXPECT_FALSE(assets->IsLoaded(LevelFile(1))) << "read on a fork, taken in later";
    manager.FinishPreload();
    EXPECT_TRUE(assets->IsLoaded(LevelFile(1))) << "the start that moves on is foreseen";
    manager.LoadCurrentLevel();
    EXPECT_EQ(Played(manager), 1);
    EXPECT_EQ(manager.levelCounter, 1);

    manager.isRestarted = true;
    manager.LoadCurrentLevel();
    EXPECT_EQ(Played(manager), 1);
    EXPECT_EQ(manager.levelCounter, 1);
    EXPECT_FALSE(manager.isRestarted);
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(Children(), 1) << "each load replaces the board";
}

TEST_F(LevelManagerTest, ALevelSwitchedOffTwiceWarnsOnceAndCountsOnce) {
    engine::ScopedLogCapture log;
    LevelManager& manager = Make({.switches = {Off(3), Off(3), Off(5)}});
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "There is no 'Level => (3)' so it couldn't be removed from game on "
                              "RemoteManager LevelConfig !"));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(manager.MaxLevelCount(), 3);
    EXPECT_EQ(manager.LevelIndexesToUse(), (std::vector<int>{0, 1, 3})) << "level 5 still off";
}

// The player's level number is the counter plus one: a win on a loop of one level must show
// the next number, not skip one.
TEST_F(LevelManagerTest, ALoopOfOneLevelCountsOneLevelPerWin) {
    LevelManager& manager = Make({.localLoop = 5});
    std::vector<int> counters;
    for (int i = 0; i < 8; ++i) {
        manager.LoadCurrentLevel();
        counters.push_back(manager.levelCounter);
        runtime->Step(1.0f / 60.0f);
        manager.SetNextLevel();
    }
    EXPECT_EQ(counters, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Played(manager), 4);
}

// The store's count out of range is replaced once, and the replacement is what is stored.
TEST_F(LevelManagerTest, AStoredCountOutOfRangeWarnsOnceAndIsStoredReplaced) {
    Save::SaveValue(Keys::PLAYED_LEVEL_COUNT, kIntMax);
    Save::SaveValue(Keys::CURRENT_LEVEL, int32_t{3});
    engine::ScopedLogCapture log;
    LevelManager& manager = Make({});
    EXPECT_EQ(Play(manager, 3), (std::vector<int>{0, 1, 2})) << "from the first level";
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(Save::LoadValue<int32_t>(Keys::PLAYED_LEVEL_COUNT, -1), 3);
}

TEST_F(LevelManagerTest, TheLocalLoopPointIsWrittenIntoTheRemoteRecord) {
    Make({.localLoop = 2, .useRemote = false, .remoteLoop = 4});
    EXPECT_EQ(holder->levelConfig.value.levelToLoopFrom, 2);
}

// An empty entry or a level file that does not load is passed over with a warning naming
// it, and the level after it is played: the game never stops on it.
TEST_F(LevelManagerTest, AnEmptySlotIsSkippedWithAWarningNamingItsPlace) {
    LevelManager& manager = Make({.templates = 3, .emptySlots = {1}});
    manager.LoadCurrentLevel();
    runtime->Step(1.0f / 60.0f);
    ASSERT_EQ(Children(), 1);
    manager.SetNextLevel();
    engine::ScopedLogCapture log;
    manager.LoadCurrentLevel();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "THERE IS NO LEVEL => 1 (level 2): entry 1 of levels/levels.json "
                              "is empty"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "level index 1 (level 2) does not build: the next level is played"));
    EXPECT_FALSE(log->Contains(engine::LogLevel::Warning, "IN LEVEL SO LIST"));
    EXPECT_EQ(Played(manager), 2);
    EXPECT_EQ(manager.levelCounter, 2) << "the skipped level counts as gone through";
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(Children(), 1);
}

TEST_F(LevelManagerTest, ALevelFileThatDoesNotLoadIsNamedAndSkipped) {
    LevelManager& manager = Make({.templates = 3});
    WriteLevelFile(1, R"({"kind": "template", "objects": [)");
    int announced = 0;
    manager.onLevelLoaded.AddListener(engine::Delegate<>::FromLambda([&] { ++announced; }, this));
    manager.LoadCurrentLevel();
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(announced, 1);
    manager.SetNextLevel();

    engine::ScopedLogCapture log;
    manager.PreloadNextLevel();
    manager.FinishPreload();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, LevelFile(1))) << "read ahead";
    EXPECT_FALSE(assets->IsLoaded(LevelFile(1)));
    manager.LoadCurrentLevel();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "the level '" + LevelFile(1) + "' could not be loaded"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "level index 1 (level 2) does not build"));
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(Played(manager), 2);
    EXPECT_EQ(Children(), 1) << "the board before went, the next level's came";
    EXPECT_EQ(announced, 2);
    manager.onLevelLoaded.RemoveListener(engine::Delegate<>::FromLambda(nullptr, this));
}

// The list names its levels' data files; each is read when its level is reached, and one
// that does not load is named then and passed over, the levels around it played.
TEST_F(LevelManagerTest, TheListReadsALevelDataFileOnlyWhenItsLevelIsReached) {
    LevelManager& manager = Make({.templates = 3});
    std::string entries;
    for (int i = 0; i < 3; ++i)
        entries += std::string(i ? ", " : "") + R"({"asset": ")" + DataFile(i) + R"("})";
    std::ofstream(dir / "content" / LevelConfig::kPath)
        << R"({"kind": "asset", "type": "LevelConfig", "LevelSOList": [)" + entries + "]}";
    std::ofstream(dir / "content" / DataFile(1)) << R"({"kind": "asset", "type": "GameLev)";
    assets->Clear();
    const size_t before = assets->fileReads();
    std::shared_ptr<LevelConfig> list = assets->Load<LevelConfig>(LevelConfig::kPath);
    ASSERT_TRUE(list) << "a broken level-data file does not break the list";
    EXPECT_EQ(assets->fileReads(), before + 1) << "the list alone";
    manager.vellmarkLevelConfig = list;
    engine::ScopedLogCapture log;
    EXPECT_EQ(Play(manager, 2), (std::vector<int>{0, 2}));
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Error,
                      "the level '" + DataFile(1) + "' could not be loaded: " + DataFile(1)));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "level index 1 (level 2) does not build"));
    EXPECT_FALSE(assets->IsLoaded(DataFile(0))) << "the level left is forgotten";
}

TEST_F(LevelManagerTest, ALevelWhoseTemplateIsASceneIsSkipped) {
    LevelManager& manager = Make({.templates = 3});
    WriteLevelFile(0, R"({"kind": "scene", "objects": [{"name": "Main Camera"}]})");
    engine::ScopedLogCapture log;
    manager.LoadCurrentLevel();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "the level '" + LevelFile(0) + "' is a scene, not a template"));
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(Played(manager), 1);
    ASSERT_EQ(Children(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject()->name(), "Level index 1");
}

// A level whose plank states its slide direction twice, the two disagreeing, is named and
// passed over like any level that does not build.
TEST_F(LevelManagerTest, ALevelWhoseTileDirectionsDisagreeIsNamedAndSkipped) {
    RegisterGameContentTypes();
    LevelManager& manager = Make({.templates = 3});
    WriteLevelFile(0, R"({"kind": "template", "objects": [{"name": "Level index 0", "children": [)"
                      R"({"name": "Plank", "components": [{"type": "TileController", )"
                      R"("moveDirection": "Left"}], "children": [{"name": "Checker", )"
                      R"("components": [{"type": "FrontChecker", "direction": "Left"}]}]}]}]})");
    engine::ScopedLogCapture log;
    manager.LoadCurrentLevel();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "the level '" + LevelFile(0) + "' cannot be built: " + LevelFile(0)));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "tile 'Plank' states its slide direction"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "level index 0 (level 1) does not build"));
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(Played(manager), 1);
    ASSERT_EQ(Children(), 1);
}

// Every entry broken: each is tried once, then an error; no endless loop.
TEST_F(LevelManagerTest, WhenNoLevelBuildsEachIsTriedOnceThenAnError) {
    LevelManager& manager = Make({.templates = 3, .emptySlots = {0, 1, 2}});
    engine::ScopedLogCapture log;
    manager.LoadCurrentLevel();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "no level of levels/levels.json builds: there is nothing to play"));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 3u + 2u) << "three empty, two skips";
    EXPECT_EQ(Played(manager), -1);
}

TEST_F(LevelManagerTest, EditLoadsWantALevelAndClearingNothingDoesNothing) {
    LevelManager& manager = Make({});
    engine::ScopedLogCapture log;
    manager.LoadLevelForEdit();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "There is no level on inspector ! Level couldn't be loaded."));
    manager.ClearTestLevel();
    EXPECT_EQ(Children(), 0);
    manager.currentGameLevelData = config->Level(3);
    manager.LoadLevelForEdit();
    EXPECT_EQ(Children(), 1);
    EXPECT_EQ(Save::HasKey(Keys::PLAYED_LEVEL_COUNT), false) << "an edit load saves nothing";
}

// Progress survives a restart through the store; a save manager wired to the level manager
// stores the in-memory values at quit, played or not.
TEST_F(LevelManagerTest, ARestartResumesWhereTheProgressWas) {
    Play(Make({}), 3);
    Restart();
    LevelManager& again = Make({});
    EXPECT_EQ(again.levelCounter, 3);
    again.LoadCurrentLevel();
    EXPECT_EQ(Played(again), 3);

    auto* save = engine::GameObject::Create("Save Manager")->AddComponent<Save>();
    save->levelManager = &again;
    again.levelCounter = 11;  // in memory only
    runtime->Quit();
    Restart();
    EXPECT_EQ(Make({}).levelCounter, 11);
}

TEST_F(LevelManagerTest, TheSaveManagerLoadsTheProgressAtCreation) {
    LevelManager& manager = Make({});
    Save::SaveValue(Keys::PLAYED_LEVEL_COUNT, int32_t{4});
    engine::GameObject* object = engine::GameObject::Create("Save Manager");
    object->SetActive(false);
    auto* save = object->AddComponent<Save>();
    save->levelManager = &manager;
    object->SetActive(true);
    EXPECT_EQ(manager.levelCounter, 4);
}

}  // namespace
