// Cost of building and settling levels (the largest shipped one and a generated board of 500
// planks and 1,000 screws), the memory they take, and the frame cost of a long chain leaving.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game/GameContentTypes.h"
#include "bench/common/AllocationCounter.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/collision/Collider.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "flow/LevelList.h"
#include "flow/LevelSession.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"

namespace {

constexpr int kSettleFrames = 30;  // past the 0.2 s contact windows at 60 Hz
constexpr int kPlanks = 500;
constexpr int kColumns = 20;

// The game scene with nothing in it yet, in a runtime of its own.
struct Stage {
    engine::Runtime runtime;
    LevelSession session{runtime, GAME_CONTENT_DIR};
    std::vector<engine::content::Error> errors;
    Stage() {
        RegisterGameContentTypes();
        session.LoadScene(errors);
    }
    size_t Tiles() { return runtime.scenes().FindObjectsOfType<TileController>().size(); }
    size_t Screws() { return runtime.scenes().FindObjectsOfType<ScrewController>().size(); }
};

struct Built {
    size_t bytes = 0;  // building and settling
    size_t allocations = 0;
    size_t settleBytes = 0;  // of which the settling frames
};

// Measures what `build` and the settling frames allocate.
template <class F>
Built BuildAndSettle(Stage& stage, F&& build) {
    size_t bytes = benchutil::AllocatedBytes(), allocations = benchutil::AllocationCount();
    build();
    size_t built = benchutil::AllocatedBytes();
    stage.session.Step(kSettleFrames);
    return {benchutil::AllocatedBytes() - bytes, benchutil::AllocationCount() - allocations,
            benchutil::AllocatedBytes() - built};
}

std::string LargestShippedLevel() {
    engine::Log::SetConsoleFallback(false);
    std::string largest;
    size_t most = 0;
    std::vector<engine::content::Error> errors;
    std::vector<std::string> paths;
    {
        Stage probe;
        paths = LevelList::Paths(probe.session.assets(), errors);
    }
    for (const std::string& path : paths) {
        Stage stage;
        if (!stage.session.LoadLevel(path, stage.errors)) continue;
        size_t tiles = stage.Tiles();
        if (tiles > most) most = tiles, largest = path;
    }
    return largest;
}

void Report(benchmark::State& state, const Built& built, Stage& stage) {
    size_t tiles = stage.Tiles();
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["screws"] = static_cast<double>(stage.Screws());
    state.counters["bytes"] = static_cast<double>(built.bytes);
    state.counters["allocs"] = static_cast<double>(built.allocations);
    state.counters["settle bytes"] = static_cast<double>(built.settleBytes);
    state.counters["bytes/tile"] = tiles ? static_cast<double>(built.bytes) / tiles : 0.0;
}

void BM_SettleLargestShippedLevel(benchmark::State& state) {
    static const std::string path = LargestShippedLevel();
    state.SetLabel(path);
    Built built;
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<Stage>();
        state.ResumeTiming();
        built = BuildAndSettle(*stage, [&] { stage->session.LoadLevel(path, stage->errors); });
        state.PauseTiming();
        Report(state, built, *stage);
        stage.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettleLargestShippedLevel)->Unit(benchmark::kMillisecond);

// 500 three-unit planks in a grid of 20 columns, each pinned by two screws; each plank's ray
// check finds its neighbour in the row, as on a crowded board.
void BuildGeneratedLevel(Stage& stage, int planks) {
    auto plank = stage.session.assets().Load<engine::content::Template>("templates/Plank3.json",
                                                                        stage.errors);
    auto screw = stage.session.assets().Load<engine::content::Template>("templates/Screw.json",
                                                                        stage.errors);
    if (!plank || !screw) return;
    engine::GameObject* layer = engine::GameObject::Create("Layer 0");
    layer->transform()->SetPosition({0, 0, -0.27f});
    const glm::quat none(1, 0, 0, 0);
    for (int i = 0; i < planks; ++i) {
        float x = (i % kColumns - kColumns / 2.0f) * 4.0f;
        float y = (i / kColumns - 12.0f) * 1.2f;
        engine::GameObject* p =
            engine::content::Instantiate(*plank, {0, 0, 0}, none, layer->transform());
        p->transform()->SetLocalPosition({x, y, 0});
        for (float dx : {-1.0f, 1.0f}) {
            engine::GameObject* s =
                engine::content::Instantiate(*screw, {0, 0, 0}, none, layer->transform());
            s->transform()->SetLocalPosition({x + dx, y, 0});
            s->transform()->SetLocalEulerAngles({-90, 0, 0});
        }
    }
}

void BM_SettleGeneratedLevel(benchmark::State& state) {
    engine::Log::SetConsoleFallback(false);
    Built built;
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<Stage>();
        state.ResumeTiming();
        built = BuildAndSettle(
            *stage, [&] { BuildGeneratedLevel(*stage, static_cast<int>(state.range(0))); });
        state.PauseTiming();
        Report(state, built, *stage);
        stage.reset();
        state.ResumeTiming();
    }
}
// A tenth of the size beside it shows how the cost grows.
BENCHMARK(BM_SettleGeneratedLevel)->Arg(kPlanks / 10)->Arg(kPlanks)->Unit(benchmark::kMillisecond);

// 100 tiles in a column, each blocked by the one below; one screw pins the first. One tap
// frees them all in one frame; each iteration is one frame of the 10 s slide that follows.
constexpr int kChain = 100;
constexpr int kSlideFrames = 600;

void BM_FrameWhileAChainLeaves(benchmark::State& state) {
    engine::Log::SetConsoleFallback(false);
    engine::Runtime runtime;
    std::vector<TileController*> tiles;
    for (int i = 0; i < kChain; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Tile " + std::to_string(i));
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
    engine::GameObject* s = engine::GameObject::Create("Screw");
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
    size_t allocations = benchutil::AllocationCount();
    for (auto _ : state)
        runtime.Step(LevelSession::kFrame);
    state.counters["tiles"] = kChain;
    state.counters["allocs/frame"] =
        static_cast<double>(benchutil::AllocationCount() - allocations) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWhileAChainLeaves)->Iterations(kSlideFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
