// The game scene loaded in the background, a slice per frame, against the same scene loaded
// synchronously, in one run: the longest frame while it prepares and the switch frame (every
// Awake of the scene) against the whole synchronous load. Each load reads the files afresh
// (a new asset database). The goal: no frame of the loading scene over a tenth of the
// synchronous load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/game/GameContentTypes.h"
#include "bench/common/ProcessCpu.h"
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

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The time reported is each load's longest frame (wall clock). The counters: the median of
// those, the same on the main thread's CPU clock (which other processes' load does not
// inflate), the longest switch, and the worst frame of all loads (machine noise included).
void BM_BackgroundLoadLongestFrame(benchmark::State& state) {
    Setup();
    std::vector<double> longestWall, longestCpu, switches;
    double worst = 0.0, frames = 0.0;
    for (auto _ : state) {
        Fixture f;
        auto op = f.runtime.scenes().LoadSceneAsync(kGameScene);
        op->allowSceneActivation = false;
        double wall = 0.0, cpu = 0.0;
        int count = 0;
        auto frame = [&] {
            auto start = Clock::now();
            double cpuStart = benchutil::ThreadCpuSeconds();
            f.runtime.Step(kFrame);
            cpu = std::max(cpu, benchutil::ThreadCpuSeconds() - cpuStart);
            double took = Seconds(Clock::now() - start);
            wall = std::max(wall, took);
            return took;
        };
        while (op->progress < 0.9f && !op->isDone) {
            frame();
            ++count;
        }
        op->allowSceneActivation = true;
        switches.push_back(frame());
        if (!op->isDone || !op->error.empty()) state.SkipWithError("the load did not finish");
        state.SetIterationTime(wall);
        longestWall.push_back(wall);
        longestCpu.push_back(cpu);
        worst = std::max(worst, wall);
        frames += count;
        f.runtime.Quit();
    }
    state.counters["median_longest_ms"] = Median(longestWall) * 1e3;
    state.counters["median_longest_cpu_ms"] = Median(longestCpu) * 1e3;
    state.counters["switch_ms"] = *std::max_element(switches.begin(), switches.end()) * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_SynchronousLoad)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackgroundLoadLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
