// The game scene loaded in the background, a slice per frame, against the same scene loaded
// synchronously, in one run: the longest frame while it prepares and the switch frame (every
// Awake of the scene) against the whole synchronous load. Each load reads the files afresh
// (a new asset database). The goal: no frame of the loading scene over a tenth of the
// synchronous load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/game/GameContentTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneLoad.h"
#include "engine/core/Runtime.h"
#include "flow/LevelSession.h"
#include "services/save/SaveManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGameScene = LevelSession::kSceneBuildIndex;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Fixture {
    Fixture() : assets(GAME_CONTENT_DIR) {
        std::vector<engine::content::Error> errors;
        if (!engine::content::RegisterBuildListLoadedOnDemand(runtime.scenes(), assets, errors))
            std::abort();
    }
    engine::Runtime runtime;
    engine::content::AssetDatabase assets;
};

void Setup() {
    RegisterGameContentTypes();
    Vellmark::SaveManager::SaveManager::UseScratchStore();
}

void BM_SynchronousLoad(benchmark::State& state) {
    Setup();
    for (auto _ : state) {
        Fixture f;
        auto start = Clock::now();
        f.runtime.scenes().LoadSceneNow(kGameScene);
        state.SetIterationTime(Seconds(Clock::now() - start));
        f.runtime.Quit();
    }
}

// The time reported is the longest frame; the counters split preparing from switching.
void BM_BackgroundLoadLongestFrame(benchmark::State& state) {
    Setup();
    double longestPreparing = 0.0, longestSwitch = 0.0, frames = 0.0;
    for (auto _ : state) {
        Fixture f;
        auto op = f.runtime.scenes().LoadSceneAsync(kGameScene);
        op->allowSceneActivation = false;
        double longest = 0.0;
        int count = 0;
        while (op->progress < 0.9f && !op->isDone) {
            auto start = Clock::now();
            f.runtime.Step(kFrame);
            longest = std::max(longest, Seconds(Clock::now() - start));
            ++count;
        }
        op->allowSceneActivation = true;
        auto start = Clock::now();
        f.runtime.Step(kFrame);
        double switching = Seconds(Clock::now() - start);
        if (!op->isDone || !op->error.empty()) state.SkipWithError("the load did not finish");
        state.SetIterationTime(std::max(longest, switching));
        longestPreparing = std::max(longestPreparing, longest);
        longestSwitch = std::max(longestSwitch, switching);
        frames += count;
        f.runtime.Quit();
    }
    state.counters["preparing_ms"] = longestPreparing * 1e3;
    state.counters["switch_ms"] = longestSwitch * 1e3;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_SynchronousLoad)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackgroundLoadLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
