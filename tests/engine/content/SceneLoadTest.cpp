// Background scene loads from files: progress that follows the work, activation held back,
// nothing awake or found before the switch, and errors reported on the operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneLoad.h"
#include "engine/core/Runtime.h"
#include "tests/engine/content/TestTypes.h"

using namespace engine;
using namespace engine::content;
using contenttest::Settings;
using contenttest::TempContent;
using contenttest::Tile;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Loading waits on a worker thread, so the number of frames it takes is not fixed. The loops stop
// after this many and leave it to the checks behind them to fail, where an unbounded loop would
// hang on a load that never ends.
constexpr int kMostFrames = 2000;

const char* kBoot = R"({"kind": "scene", "objects": [{"name": "Boot"}]})";
// Four objects under two roots: the progress test relies on the four, and the checks after a
// switch on the two. Tile 2 is inactive, so a search by type finds just one Tile.
const char* kBoard = R"({"kind": "scene", "objects": [
  {"name": "Board", "children": [
    {"name": "Tile 1", "components": [{"type": "Tile", "moveSpeed": 5, "label": "first"}]},
    {"name": "Tile 2", "active": false, "components": [{"type": "Tile"}]}]},
  {"name": "Lamp"}]})";

// A test may replace scene files or the build list after SetUp, but has to do so before Register,
// which reads the list and makes scene 0 active. The database is built while the folder is still
// empty, so nothing may depend on files being there at construction.
class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.Write("scenes/Boot.json", kBoot);
        files.Write("scenes/Board.json", kBoard);
        UseBuild(R"(["scenes/Boot.json", "scenes/Board.json"])");
    }
    void UseBuild(const std::string& scenes) {
        files.Write("build.json", R"({"kind": "build", "scenes": )" + scenes + "}");
    }
    void Register() {
        std::vector<Error> errors;
        ASSERT_TRUE(RegisterBuildListLoadedOnDemand(runtime.scenes(), db, errors))
            << JoinErrors(errors);
        // Boot becomes the active scene, so a load that is held back or fails has something to
        // leave in place.
        runtime.scenes().LoadSceneNow(0);
    }
    // Steps until the load is prepared or over, recording the progress after each frame.
    std::vector<float> RunUntilPrepared(AsyncOperation& op) {
        std::vector<float> seen;
        // A held load stops at 0.9 and a failed one sets isDone below that, so the loop needs both
        // conditions. If the operation is already at either point, no frame runs and the list is
        // empty.
        for (int i = 0; i < kMostFrames && op.progress < 0.9f && !op.isDone; ++i) {
            runtime.Step(kFrame);
            seen.push_back(op.progress);
        }
        return seen;
    }
    const std::string& ActiveName() { return runtime.scenes().GetActiveScene().name(); }

    // Members are built in this order and destroyed in reverse. The database takes its root from
    // files, so files has to come first.
    TempContent files;
    Runtime runtime;
    AssetDatabase db{files.root()};
};

TEST_F(SceneLoadTest, ProgressRisesToNineTenthsAndWaitsForActivation) {
    Register();
    runtime.scenes().SetPrepareBudget(std::chrono::microseconds(0));  // a step a frame
    auto op = runtime.scenes().LoadSceneAsync(1);
    // Set before the first Step: otherwise the scene would switch as soon as it was ready, and
    // there would be no prepared state to look at.
    op->allowSceneActivation = false;
    std::vector<float> seen = RunUntilPrepared(*op);
    ASSERT_FALSE(op->isDone) << op->error;
    ASSERT_FLOAT_EQ(op->progress, 0.9f);
    // Checking, four objects made and four filled, each a frame of its own.
    std::vector<float> distinct;
    // Several frames can pass with the same value while the worker is still checking, so repeats
    // are skipped, and each new value must be higher than the last. One for the check, 4 for
    // making and 4 for filling give the 9 asked for below.
    for (float p : seen) {
        EXPECT_LE(p, 0.9f);
        if (!distinct.empty() && p == distinct.back()) continue;
        if (!distinct.empty()) {
            EXPECT_GT(p, distinct.back());
        }
        distinct.push_back(p);
    }
    EXPECT_GE(distinct.size(), 9u);
    // Prepared, but nothing of it is awake or can be found, and the boot scene stays.
    for (int i = 0; i < 10; ++i)
        runtime.Step(kFrame);
    EXPECT_EQ(ActiveName(), "Boot");
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(runtime.scenes().FindObjectOfType<Tile>(), nullptr);

    op->allowSceneActivation = true;
    // One frame is enough after permission is given, since all the preparing is already done.
    runtime.Step(kFrame);
    EXPECT_EQ(ActiveName(), "Board");
    EXPECT_EQ(runtime.scenes().GetActiveScene().buildIndex(), 1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    ASSERT_EQ(runtime.scenes().GetActiveScene().roots().size(), 2u);
    Tile* tile = runtime.scenes().FindObjectOfType<Tile>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->label, "first");
    EXPECT_FLOAT_EQ(tile->speedAtAwake, 5.0f);  // fields were set before Awake
    EXPECT_EQ(runtime.scenes().FindObjectsOfType<Tile>().size(), 1u);  // Tile 2 stays inactive
}

TEST_F(SceneLoadTest, AllowedFromTheStartSwitchesOnceReady) {
    Register();
    runtime.scenes().SetPrepareBudget(std::chrono::microseconds(0));  // a step a frame
    auto op = runtime.scenes().LoadSceneAsync(1);
    for (int i = 0; i < kMostFrames && !op->isDone; ++i)
        runtime.Step(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->error.empty()) << op->error;
    EXPECT_EQ(ActiveName(), "Board");
    // A second load of the same scene comes from the asset database and still works.
    runtime.scenes().LoadScene(0);
    runtime.Step(kFrame);
    auto again = runtime.scenes().LoadSceneAsync(1);
    for (int i = 0; i < kMostFrames && !again->isDone; ++i)
        runtime.Step(kFrame);
    EXPECT_EQ(ActiveName(), "Board");
    EXPECT_EQ(runtime.scenes().GetActiveScene().roots().size(), 2u);
}

// Taking the worker's result, taking in what it loaded and the check are each a step, so no
// frame holds two of them.
TEST_F(SceneLoadTest, TakingInAdoptingAndCheckingAreStepsOfTheirOwn) {
    Register();
    runtime.scenes().SetPrepareBudget(std::chrono::microseconds(0));  // a step a frame
    auto op = runtime.scenes().LoadSceneAsync(1);
    op->allowSceneActivation = false;
    std::vector<float> seen = RunUntilPrepared(*op);
    const float parsed = 0.9f * 0.3f, checked = 0.9f * 0.45f;
    auto at = [&](float p) { return std::count(seen.begin(), seen.end(), p); };
    EXPECT_EQ(at(parsed), 2) << "the result taken, then adopted";
    EXPECT_EQ(at(checked), 1);
    auto firstChecked = std::find(seen.begin(), seen.end(), checked);
    ASSERT_NE(firstChecked, seen.begin());
    EXPECT_EQ(*(firstChecked - 1), parsed);
}

// A load asks for a twentieth of what it has cost so far (the worker's time and its own
// steps): a frame's slice stays within a tenth of the whole load, whatever the scene's size.
TEST_F(SceneLoadTest, ALoadAsksForATwentiethOfItsOwnCostPerSlice) {
    std::string objects;
    for (int i = 0; i < 400; ++i)
        objects +=
            std::string(i ? ", " : "") + R"({"name": "T", "components": [{"type": "Tile"}]})";
    files.Write("scenes/Board.json", R"({"kind": "scene", "objects": [)" + objects + "]}");
    Register();
    // What the load measures of itself lies within the whole, whatever the machine's speed:
    // the whole starts before the load does, so its worker's parse is inside it.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    SceneFileLoad load(db, "scenes/Board.json");
    EXPECT_EQ(load.SliceBudget().count(), 0) << "nothing measured yet: a step a slice";
    for (int i = 0; i < 100000 && !load.Advance(Clock::now() + load.SliceBudget()); ++i) {
    }
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    ASSERT_TRUE(load.Error().empty()) << load.Error();
    EXPECT_GT(load.SliceBudget().count(), 0);
    EXPECT_LE(load.SliceBudget(), took / 20);
    load.Activate();
}

// The check runs on a fork of the asset database; what it loaded is the main database's
// afterwards, and a file loaded on both sides meanwhile ends up as one object all the same.
TEST_F(SceneLoadTest, FilesCheckedOnTheWorkerAreSharedWithTheMainDatabase) {
    files.Write("config/S.json", R"({"kind": "asset", "type": "Settings"})");
    files.Write("templates/Tile.json", R"({"kind": "template", "objects": [
      {"name": "Tile", "components": [
        {"type": "Tile", "label": "made", "settings": {"asset": "config/S.json"}}]}]})");
    // The scene names the template and the template names the settings, so checking this one scene
    // makes the worker load all three files.
    files.Write("scenes/Board.json", R"({"kind": "scene", "objects": [
      {"instance": "templates/Tile.json"}]})");
    for (bool loadedHereMeanwhile : {false, true}) {
        SCOPED_TRACE(loadedHereMeanwhile ? "loaded here meanwhile" : "loaded by the worker only");
        // Each round gets its own runtime and database, or the second would find the files already
        // cached by the first.
        Runtime fresh;
        AssetDatabase assets(files.root());
        std::vector<Error> errors;
        ASSERT_TRUE(RegisterBuildListLoadedOnDemand(fresh.scenes(), assets, errors));
        fresh.scenes().LoadSceneNow(0);
        fresh.scenes().SetPrepareBudget(std::chrono::microseconds(0));
        auto op = fresh.scenes().LoadSceneAsync(1);
        fresh.Step(kFrame);  // the worker starts on a fork
        std::shared_ptr<Settings> here;
        // The worker may read this file before or after this call, so the test must hold for
        // either order.
        if (loadedHereMeanwhile) here = assets.Load<Settings>("config/S.json", errors);
        for (int i = 0; i < kMostFrames && !op->isDone; ++i)
            fresh.Step(kFrame);
        ASSERT_TRUE(op->isDone);
        ASSERT_TRUE(op->error.empty()) << op->error;
        EXPECT_TRUE(assets.IsLoaded("scenes/Board.json"));
        Tile* tile = fresh.scenes().FindObjectOfType<Tile>();
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->label, "made");
        EXPECT_EQ(tile->settings, assets.Load<Settings>("config/S.json", errors));
        if (here) {
            // This object was already handed out, so joining the two databases has to keep it and
            // make the tile use it, not the worker's own copy.
            EXPECT_EQ(tile->settings, here);
        }
        // Taken after the last Load above, so any later rise could only come from the scene load.
        size_t reads = assets.fileReads();
        fresh.scenes().LoadSceneNow(1);  // from the cache: nothing is read again
        EXPECT_EQ(assets.fileReads(), reads);
    }
}

TEST_F(SceneLoadTest, SynchronousLoadsOfOnDemandScenesStillWork) {
    Register();
    // Registering did not load this scene, so the plain load has to fetch it from its file by
    // itself.
    runtime.scenes().LoadScene(1);
    runtime.Step(kFrame);
    EXPECT_EQ(ActiveName(), "Board");
    ASSERT_NE(runtime.scenes().FindObjectOfType<Tile>(), nullptr);
    runtime.scenes().LoadSceneNow(1);  // a reload
    // Two here would mean that the objects of the replaced scene were still around.
    EXPECT_EQ(runtime.scenes().FindObjectsOfType<Tile>().size(), 1u);
}

struct BadScene {
    const char* name;
    const char* text;
    const char* expected;  // in the operation's error: the file and the place
};

// GoogleTest finds this through the namespace of BadScene and prints the name of a case in place
// of its raw bytes.
void PrintTo(const BadScene& scene, std::ostream* out) {
    *out << scene.name;
}

// SceneLoadTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SceneLoadErrorTest : public SceneLoadTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneLoadErrorTest, ReportsTheFileAndPlaceAndLeavesNothing) {
    files.Write("scenes/Broken.json", GetParam().text);
    UseBuild(R"(["scenes/Boot.json", "scenes/Broken.json"])");
    // This succeeds although Broken.json is bad, because only the first scene's content is checked
    // when registering. The error has to surface in the load itself.
    Register();
    size_t bootRoots = runtime.scenes().GetActiveScene().roots().size();
    runtime.scenes().SetPrepareBudget(std::chrono::microseconds(0));  // a step a frame
    auto op = runtime.scenes().LoadSceneAsync(1);
    op->allowSceneActivation = false;
    RunUntilPrepared(*op);
    ASSERT_TRUE(op->isDone);
    EXPECT_NE(op->error.find(GetParam().expected), std::string::npos) << op->error;
    EXPECT_LT(op->progress, 0.9f);
    // A few more frames give anything left over from the failed load the chance to show up.
    for (int i = 0; i < 5; ++i)
        runtime.Step(kFrame);
    EXPECT_EQ(ActiveName(), "Boot");
    EXPECT_EQ(runtime.scenes().GetActiveScene().roots().size(), bootRoots);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoadErrorTest,
    ::testing::Values(
        BadScene{
            "UnknownType",
            R"({"kind": "scene", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
            "scenes/Broken.json: /objects/0/components/0"},
        BadScene{"BrokenJson", "{\"kind\": \"scene\",\n \"objects\": [}",
                 "scenes/Broken.json: line 2"},
        BadScene{
            "WrongFieldType",
            R"({"kind": "scene", "objects": [{"components": [{"type": "Tile", "moveSpeed": "fast"}]}]})",
            "scenes/Broken.json: /objects/0/components/0/moveSpeed"},
        BadScene{"ATemplate", R"({"kind": "template", "objects": [{"name": "X"}]})",
                 "scenes/Broken.json: /kind"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoadTest, AnIndexOutsideTheBuildListIsAnErrorOnTheOperation) {
    Register();
    auto op = runtime.scenes().LoadSceneAsync(7);
    // The list has only entries 0 and 1, and the error is there at once, without a Step.
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(op->error.find("build index 7"), std::string::npos) << op->error;
}

TEST_F(SceneLoadTest, QuittingHalfWayThroughALoadLeavesNothingBehind) {
    Register();
    runtime.scenes().SetPrepareBudget(std::chrono::microseconds(0));
    auto op = runtime.scenes().LoadSceneAsync(1);
    op->allowSceneActivation = false;
    // The zero budget lets the loop stop part of the way through; the check after it catches a
    // load that failed early or ran out of frames.
    for (int i = 0; i < kMostFrames && op->progress < 0.5f; ++i)
        runtime.Step(kFrame);
    ASSERT_GT(op->progress, 0.45f);  // objects are being made
    runtime.Quit();                  // the sanitizers would see what was left
    // Zero means that the root of the boot scene is gone as well, not only the half-made board.
    EXPECT_EQ(runtime.scenes().GetActiveScene().roots().size(), 0u);
}

TEST_F(SceneLoadTest, RegisteringChecksTheListAndTheFirstScene) {
    struct Case {
        const char* build;
        const char* expected;
    };
    files.Write("scenes/BadBoot.json", R"({"kind": "scene", "objects": [{"colour": 1}]})");
    // The cases differ in depth: a later entry that has no file, a path that leaves the content
    // root, and a first scene whose content is wrong. Each must leave the build list empty.
    for (const Case& c : {Case{R"(["scenes/Boot.json", "scenes/Missing.json"])",
                               "build.json: /scenes/1: scene 'scenes/Missing.json'"},
                          Case{R"(["../Boot.json"])", "build.json: /scenes/0"},
                          Case{R"(["scenes/BadBoot.json", "scenes/Board.json"])",
                               "scenes/BadBoot.json: /objects/0"}}) {
        UseBuild(c.build);
        Runtime fresh;
        AssetDatabase assets(files.root());
        std::vector<Error> errors;
        EXPECT_FALSE(RegisterBuildListLoadedOnDemand(fresh.scenes(), assets, errors)) << c.build;
        EXPECT_EQ(fresh.scenes().sceneCountInBuildSettings(), 0);
        EXPECT_NE(JoinErrors(errors).find(c.expected), std::string::npos) << JoinErrors(errors);
    }
}

}  // namespace
