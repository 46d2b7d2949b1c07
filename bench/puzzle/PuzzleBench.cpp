// The life of a level in the game scene, game code only (no renderer), in real time, for the
// largest shipped level and the generated board (bench/common/BoardGenerator.h) of 500 planks
// and 1,000 screws, with a tenth of that board beside it to show how the cost grows:
//   Load/             the level file parsed into a template, with the templates it names
//   Build/            that template instantiated into the scene (the file already loaded)
//   FirstFrame/       the frame after the build: Start passes and the first ray checks
//   StandingFrame/    a frame of the settled board with nothing moving
//   Teardown/         the level destroyed, and the frame at whose end it is freed
//   BuiltAndSettled/  the build and the 30 frames past the screws' contact windows
// The counters give what the measured part allocates, per plank too: "allocs" from the system
// allocator, "pooled" the blocks game objects, components and their anchors take from the
// engine's block allocator. Last,
// FrameWhileAChainLeaves: a frame while a long chain of tiles slides off.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game/GameContentTypes.h"
#include "bench/common/AllocationCounter.h"
#include "bench/common/GeneratedContent.h"
#include "engine/base/BlockAllocator.h"
#include "engine/base/Log.h"
#include "engine/collision/Collider.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "flow/LevelConfig.h"
#include "flow/LevelSession.h"
#include "puzzle/BoardModel.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"
#include "services/save/SaveManager.h"

namespace {

using engine::content::Template;

constexpr int kSettleFrames = 30;   // past the 0.2 s contact windows at 60 Hz
constexpr int kStandingAfter = 60;  // frames before a frame counts as standing
constexpr int kPlanks = benchutil::BoardParams{}.planks;  // the screws are twice as many
constexpr int kBigBoardIterations = 10;  // for benchmarks that build a board per iteration
constexpr int kIterations = 50;

struct Board {
    std::string name;  // in the benchmarks' names
    std::filesystem::path content;
    std::string level;  // path inside `content`
    int planks = 0;     // of a generated board; 0 for a shipped level
    std::string label;
};

// The game scene with nothing in it yet, in a runtime of its own, and the board's level file
// loaded, so that building it is instantiation alone.
struct Stage {
    const Board& board;
    engine::Runtime runtime;
    LevelSession session;
    std::vector<engine::content::Error> errors;
    std::shared_ptr<Template> level;

    explicit Stage(const Board& b) : board(b), session(runtime, b.content) {
        Vellmark::SaveManager::SaveManager::UseScratchStore();  // never the player's progress
        session.LoadScene(errors);
        level = session.assets().Load<Template>(board.level, errors);
    }
    bool Build() { return session.LoadLevel(board.level, errors) != nullptr; }
    size_t Tiles() { return runtime.scenes().FindObjectsOfType<TileController>().size(); }
    size_t Screws() { return runtime.scenes().FindObjectsOfType<ScrewController>().size(); }
};

struct Allocated {
    size_t count = benchutil::AllocationCount();
    size_t bytes = benchutil::AllocatedBytes();
    size_t pooled = engine::BlockAllocator::ForObjects().PooledCount();
};

// Why a settled stage is not the board it should be, or empty.
std::string BoardProblem(Stage& stage) {
    if (!stage.errors.empty()) return stage.errors.front().ToString();
    size_t tiles = stage.Tiles();
    if (tiles == 0) return "the level has no tiles";
    if (stage.board.planks == 0) return "";
    if (tiles != static_cast<size_t>(stage.board.planks) || stage.Screws() != 2 * tiles)
        return "the generated board has " + std::to_string(tiles) + " tiles and " +
               std::to_string(stage.Screws()) + " screws";
    std::map<const TileController*, int> pins;
    for (ScrewController* screw : stage.runtime.scenes().FindObjectsOfType<ScrewController>())
        for (const auto& tile : screw->PinnedTiles())
            ++pins[tile.Get()];
    for (TileController* tile : stage.runtime.scenes().FindObjectsOfType<TileController>())
        if (pins[tile] < 2) return "a plank of the generated board is not pinned by two screws";
    return "";
}

// A stage built and settled, for the benchmarks that start from a standing board.
std::unique_ptr<Stage> SettledStage(benchmark::State& state, const Board& board, int frames) {
    auto stage = std::make_unique<Stage>(board);
    stage->Build();
    stage->session.Step(frames);
    if (std::string problem = BoardProblem(*stage); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return nullptr;
    }
    return stage;
}

// `tiles`: the planks built, when the measured part builds a board.
void ReportAllocations(benchmark::State& state, const Allocated& from, const Allocated& to,
                       size_t tiles = 0) {
    state.counters["allocs"] = static_cast<double>(to.count - from.count);
    state.counters["bytes"] = static_cast<double>(to.bytes - from.bytes);
    state.counters["pooled"] = static_cast<double>(to.pooled - from.pooled);
    if (tiles > 0) {
        state.counters["allocs/plank"] = static_cast<double>(to.count - from.count) / tiles;
        state.counters["pooled/plank"] = static_cast<double>(to.pooled - from.pooled) / tiles;
    }
}

void Load(benchmark::State& state, const Board& board) {
    Allocated from, to;
    for (auto _ : state) {
        auto assets = std::make_unique<engine::content::AssetDatabase>(board.content);
        std::vector<engine::content::Error> errors;
        from = Allocated();
        auto level = assets->Load<Template>(board.level, errors);
        to = Allocated();
        state.PauseTiming();
        if (!level) state.SkipWithError("the level does not load");
        level.reset();
        assets.reset();
        state.ResumeTiming();
    }
    ReportAllocations(state, from, to);
}

void Build(benchmark::State& state, const Board& board) {
    Allocated from, to;
    size_t tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<Stage>(board);
        state.ResumeTiming();
        from = Allocated();
        bool built = stage->Build();
        to = Allocated();
        state.PauseTiming();
        if (!built) state.SkipWithError("the level does not build");
        tiles = stage->Tiles();
        stage.reset();
        state.ResumeTiming();
    }
    ReportAllocations(state, from, to, tiles);
}

void FirstFrame(benchmark::State& state, const Board& board) {
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<Stage>(board);
        stage->Build();
        state.ResumeTiming();
        stage->session.Step();
        state.PauseTiming();
        stage.reset();
        state.ResumeTiming();
    }
}

void StandingFrame(benchmark::State& state, const Board& board) {
    std::unique_ptr<Stage> stage = SettledStage(state, board, kStandingAfter);
    if (!stage) return;
    Allocated from;
    for (auto _ : state)
        stage->session.Step();
    state.counters["allocs/frame"] = static_cast<double>(Allocated().count - from.count) /
                                     static_cast<double>(state.iterations());
}

void Teardown(benchmark::State& state, const Board& board) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Stage> stage = SettledStage(state, board, kSettleFrames);
        if (!stage) return;
        state.ResumeTiming();
        stage->session.UnloadLevel();
        stage->session.Step();
        state.PauseTiming();
        if (stage->Tiles() != 0) state.SkipWithError("the level outlived its teardown");
        stage.reset();
        state.ResumeTiming();
    }
}

void BuiltAndSettled(benchmark::State& state, const Board& board) {
    Allocated from, built, to;
    std::string problem;
    size_t tiles = 0, screws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<Stage>(board);
        state.ResumeTiming();
        from = Allocated();
        stage->Build();
        built = Allocated();
        stage->session.Step(kSettleFrames);
        to = Allocated();
        state.PauseTiming();
        problem = BoardProblem(*stage);
        tiles = stage->Tiles(), screws = stage->Screws();
        stage.reset();
        state.ResumeTiming();
    }
    if (!problem.empty()) state.SkipWithError(problem.c_str());
    ReportAllocations(state, from, to, tiles);
    state.counters["settle bytes"] = static_cast<double>(to.bytes - built.bytes);
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["screws"] = static_cast<double>(screws);
    state.counters["bytes/tile"] = tiles ? static_cast<double>(to.bytes - from.bytes) / tiles : 0;
}

// The shipped level with the most tiles.
Board LargestShippedLevel() {
    Board largest{"LargestShippedLevel", GAME_CONTENT_DIR, "", 0, ""};
    std::vector<engine::content::Error> errors;
    std::vector<std::string> paths;
    {
        engine::Runtime runtime;
        LevelSession session(runtime, largest.content);
        paths = Vellmark::SO::LevelConfig::Paths(session.assets(), errors);
    }
    size_t most = 0;
    for (const std::string& path : paths) {
        Board candidate = largest;
        candidate.level = path;
        Stage stage(candidate);
        if (!stage.Build()) continue;
        if (size_t tiles = stage.Tiles(); tiles > most) {
            most = tiles;
            largest.level = path;
            largest.label = path + " (" + std::to_string(tiles) + " tiles, " +
                            std::to_string(stage.Screws()) + " screws)";
        }
    }
    return largest;
}

// 100 tiles in a column, each blocked by the one below; one screw pins the first. One tap
// frees them all in one frame; each iteration is one frame of the 10 s slide that follows.
constexpr int kChain = 100;
constexpr int kSlideFrames = 600;

void FrameWhileAChainLeaves(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject* board = engine::GameObject::Create("Board");
    board->AddComponent<BoardModel>();
    std::vector<TileController*> tiles;
    for (int i = 0; i < kChain; ++i) {
        engine::GameObject* go =
            engine::GameObject::Create("Tile " + std::to_string(i), board->transform());
        go->SetTag("Tile");
        go->SetLayer(8);
        go->transform()->SetPosition({0, i * 1.2f, 0});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = {3, 0.9f, 0.25f};
        box->center = {0, 0, 0.125f};
        box->Refresh();
        auto* tile = go->AddComponent<TileController>();
        tile->moveSpeed = 1.0f;
        tile->movementDelay = 0.0f;
        if (!tiles.empty()) tile->AddBlockerTile(tiles.back());
        tiles.push_back(tile);
    }
    engine::GameObject* s = engine::GameObject::Create("Screw", board->transform());
    s->SetLayer(9);
    s->transform()->SetLocalEulerAngles({-90, 0, 0});
    s->AddComponent<engine::Rigidbody>();
    auto* reach = s->AddComponent<engine::BoxCollider>();
    reach->isTrigger = true;
    reach->center = {0, -0.61f, 0};
    reach->size = {0.2f, 1.2f, 0.2f};
    reach->Refresh();
    auto* screw = s->AddComponent<ScrewController>();
    for (int i = 0; i < kSettleFrames; ++i)
        runtime.Step(LevelSession::kFrame);
    if (screw->PinnedTiles().size() != 1) state.SkipWithError("the screw pins no tile");
    screw->OnTouch();
    if (!tiles.back()->IsRemoved()) state.SkipWithError("the chain did not run");
    Allocated from;
    for (auto _ : state)
        runtime.Step(LevelSession::kFrame);
    state.counters["tiles"] = kChain;
    state.counters["allocs/frame"] = static_cast<double>(Allocated().count - from.count) /
                                     static_cast<double>(state.iterations());
}

struct Phase {
    const char* name;
    void (*run)(benchmark::State&, const Board&);
    benchmark::TimeUnit unit;
    bool buildsPerIteration;  // then the untimed set-up dwarfs the measured part
};

const Phase kPhases[] = {
    {"Load", Load, benchmark::kMillisecond, true},
    {"Build", Build, benchmark::kMillisecond, true},
    {"FirstFrame", FirstFrame, benchmark::kMillisecond, true},
    {"StandingFrame", StandingFrame, benchmark::kMicrosecond, false},
    {"Teardown", Teardown, benchmark::kMillisecond, true},
    {"BuiltAndSettled", BuiltAndSettled, benchmark::kMillisecond, true},
};

void RegisterLevelBenchmarks(const std::vector<Board>& boards) {
    for (const Phase& phase : kPhases) {
        for (const Board& board : boards) {
            auto run = [&phase, board](benchmark::State& state) {
                state.SetLabel(board.label);
                phase.run(state, board);
            };
            auto* b = benchmark::RegisterBenchmark(
                (std::string(phase.name) + "/" + board.name).c_str(), run);
            b->UseRealTime()->Unit(phase.unit);
            if (phase.buildsPerIteration)
                b->Iterations(board.planks >= kPlanks ? kBigBoardIterations : kIterations);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::Log::SetConsoleFallback(false);
    RegisterGameContentTypes();

    std::vector<Board> boards{LargestShippedLevel()};
    std::vector<std::unique_ptr<benchutil::GeneratedContent>> generated;
    for (int planks : {kPlanks / 10, kPlanks}) {
        benchutil::BoardParams params;  // the default seed: the board of every benchmark
        params.planks = planks;
        generated.push_back(
            std::make_unique<benchutil::GeneratedContent>(GAME_CONTENT_DIR, params));
        boards.push_back({"Generated" + std::to_string(planks), generated.back()->root(),
                          benchutil::GeneratedContent::kLevelPath, planks,
                          std::to_string(planks) + " planks, " + std::to_string(2 * planks) +
                              " screws, seed " + std::to_string(params.seed)});
    }
    RegisterLevelBenchmarks(boards);
    benchmark::RegisterBenchmark("FrameWhileAChainLeaves", FrameWhileAChainLeaves)
        ->Iterations(kSlideFrames)
        ->Unit(benchmark::kMicrosecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
