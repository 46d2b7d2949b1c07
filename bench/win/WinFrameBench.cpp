// The win's frames on the main thread, on the shipped levels played one after another in one
// session by the autoplay (null renderer, fixed 1/60 s frames): the frame in which the last
// plank's removal completes the board (its tile gone) and the frame, a second later, in which
// the level is won and the won panel comes in (the reward, the save handed to its writer, the
// next level's read-ahead started), against the baseline of the same run, the median of every
// other frame played.
//
// The save is written as the game writes it, on the store's writer thread, and, as the
// comparison, in the call, as the win once wrote it.
//
// Each frame is timed on the wall clock and on the main thread's CPU clock; the second leaves
// out the time the thread waited for a core on a shared machine. The goal: the costlier of the
// two win frames at most 1 ms.
//
//   bench_win [--benchmark_filter=...]   levels 2 to 13 by default (past level 1's hand)
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/game/GameApp.h"
#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "flow/GameManager.h"
#include "flow/GameSceneContext.h"
#include "flow/LevelWatch.h"
#include "puzzle/IdleHint.h"
#include "services/save/SaveManager.h"
#include "ui/WinPanelView.h"

namespace {

using vellmark::GameApp;
constexpr int kFirstLevel = 2;
constexpr int kWins = 12;
constexpr int kFrameLimit = 60 * 60 * 10;  // ten minutes of game time for the whole run

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameTime {
    double wall = 0.0;  // seconds
    double cpu = 0.0;
};

FrameTime TimedFrame(GameApp& app) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuSeconds();
    app.Frame();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ThreadCpuSeconds() - cpu};
}

bool Finished(engine::Runtime& runtime) {
    const auto* manager = GameSceneContext::ActiveBound<Managers::GameManager>(runtime);
    return manager && manager->State() == Managers::GameState::Finished;
}

bool PanelShown(engine::Runtime& runtime) {
    return GameSceneContext::ActiveBound<WinPanelView>(runtime) != nullptr;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double Max(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

struct WinFrames {
    std::vector<double> completionWall, completionCpu, panelWall, panelCpu, costlierCpu;
    std::vector<double> otherWall, otherCpu;
};

// Plays until kWins levels are won, sorting each frame into the last tile's removal (the
// board's last tile announces it is gone), the win (the game finished, the won panel in) or
// the others.
bool Play(GameApp& app, WinFrames& out, std::string& error) {
    engine::Runtime& runtime = app.runtime();
    bool finished = Finished(runtime);
    int tiles = app.Board().tilesOnBoard;
    FrameTime cleared;
    for (int frame = 0; frame < kFrameLimit && app.watch().levelsWon() < kWins; ++frame) {
        const FrameTime t = TimedFrame(app);
        const bool nowFinished = Finished(runtime);
        const int nowTiles = app.Board().tilesOnBoard;
        if (nowTiles == 0 && tiles > 0 && !nowFinished) {
            cleared = t;
            out.completionWall.push_back(t.wall);
            out.completionCpu.push_back(t.cpu);
        } else if (nowFinished && !finished) {
            if (!PanelShown(runtime)) {
                error = "a win without the won panel";
                return false;
            }
            out.panelWall.push_back(t.wall);
            out.panelCpu.push_back(t.cpu);
            out.costlierCpu.push_back(std::max(t.cpu, cleared.cpu));
        } else {
            out.otherWall.push_back(t.wall);
            out.otherCpu.push_back(t.cpu);
        }
        finished = nowFinished;
        tiles = nowTiles;
    }
    if (!app.autoplayFailure().empty()) error = app.autoplayFailure();
    if (out.panelCpu.size() < static_cast<size_t>(kWins) && error.empty())
        error = "only " + std::to_string(out.panelCpu.size()) + " won panels came in";
    return error.empty();
}

void WinFrame(benchmark::State& state, Vellmark::SaveManager::SaveWrites writes) {
    engine::ScopedLogCapture quiet;
    RegisterGameContentTypes();
    for (auto _ : state) {
        vellmark::GameAppSetup setup;
        setup.content = GAME_CONTENT_DIR;
        setup.level = kFirstLevel;
        setup.autoplay = true;
        Vellmark::SaveManager::SaveManager::UseScratchStore(writes);  // never the player's
        std::string error;
        auto app = GameApp::Create(std::move(setup), &error);
        if (!app) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (IdleHint* hint : app->runtime().scenes().FindObjectsOfType<IdleHint>())
            hint->SetEnabled(false);  // the autoplay taps at once; a pulse would only add noise
        WinFrames frames;
        if (!Play(*app, frames, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        constexpr double kMs = 1e3;
        state.counters["cleared_cpu_median_ms"] = Median(frames.completionCpu) * kMs;
        state.counters["cleared_cpu_max_ms"] = Max(frames.completionCpu) * kMs;
        state.counters["cleared_wall_median_ms"] = Median(frames.completionWall) * kMs;
        state.counters["cleared_wall_max_ms"] = Max(frames.completionWall) * kMs;
        state.counters["panel_cpu_median_ms"] = Median(frames.panelCpu) * kMs;
        state.counters["panel_cpu_max_ms"] = Max(frames.panelCpu) * kMs;
        state.counters["panel_wall_median_ms"] = Median(frames.panelWall) * kMs;
        state.counters["panel_wall_max_ms"] = Max(frames.panelWall) * kMs;
        state.counters["win_cpu_max_ms"] = Max(frames.costlierCpu) * kMs;
        state.counters["baseline_cpu_median_ms"] = Median(frames.otherCpu) * kMs;
        state.counters["baseline_wall_median_ms"] = Median(frames.otherWall) * kMs;
        state.counters["wins"] = static_cast<double>(frames.panelCpu.size());
    }
}

}  // namespace

// As the game writes its save (on the store's writer thread), and, for comparison, written in
// the call as the win once wrote it.
BENCHMARK_CAPTURE(WinFrame, save_on_writer, Vellmark::SaveManager::DEFAULT_WRITES)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WinFrame, save_in_the_call, Vellmark::SaveManager::SaveWrites::Immediate)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
