// Whole game frames (runtime step, scene, UI, particles, GL draw) drawn offscreen at 540x960 on
// whatever GL the machine offers (llvmpipe through EGL surfaceless on the project's machines):
// the largest shipped level and the benchmarks' generated board (500 planks, 1,000 screws),
// each at low and high render quality, against an empty frame of the same quality and run.
//
// On a software rasteriser the drawing runs on many threads, so the time column is wall time
// (UseRealTime) and the counter process_cpu_ms is the CPU the whole process spent per frame.
// Every frame is drawn, though the board stands still; GameFrame/Still measures the same board's
// frame as the game runs it then: stepped and signed, not drawn.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

#include "app/game/GameApp.h"
#include "app/game/GameContentTypes.h"
#include "app/game/OffscreenGl.h"
#include "bench/common/GeneratedContent.h"
#include "bench/common/ProcessCpu.h"
#include "engine/base/Log.h"
#include "engine/content/AssetDatabase.h"
#include "engine/graphics/RenderSystem.h"
#include "flow/LevelConfig.h"
#include "levelkit/LevelAnalysis.h"
#include "puzzle/IdleHint.h"
#include "services/save/SaveManager.h"

namespace {

using engine::render::QualityRequest;
using vellmark::GameApp;

enum class Board { Empty, LargestLevel, Generated };

struct Figures {
    double seconds = 0;     // wall time per frame
    double cpuSeconds = 0;  // process CPU per frame
    int drawCalls = 0;
    std::string what;
};
std::map<std::tuple<QualityRequest, Board, bool>, Figures> figures;

// The shipped level with the most screws and tiles, as a 1-based list position.
int LargestLevel(std::string* path) {
    engine::ScopedLogCapture quiet;
    std::vector<std::string> levels;
    {
        RegisterGameContentTypes();
        engine::content::AssetDatabase assets(GAME_CONTENT_DIR);
        std::vector<engine::content::Error> errors;
        levels = Vellmark::SO::LevelConfig::Paths(assets, errors);
    }
    int best = 1, most = -1;
    for (size_t i = 0; i < levels.size(); ++i) {
        LevelReport report = AnalyzeLevel(GAME_CONTENT_DIR, levels[i]);
        if (report.screws + report.tiles > most) {
            most = report.screws + report.tiles;
            best = static_cast<int>(i) + 1;
            *path = levels[i] + " (" + std::to_string(report.tiles) + " planks, " +
                    std::to_string(report.screws) + " screws)";
        }
    }
    return best;
}

const benchutil::GeneratedContent& GeneratedBoard() {
    static const benchutil::GeneratedContent content(GAME_CONTENT_DIR, {});
    return content;
}

void GameFrame(benchmark::State& state, Board board, QualityRequest quality, bool still) {
    engine::ScopedLogCapture quiet;
    static std::string largestPath;
    static int largest = LargestLevel(&largestPath);
    vellmark::GameAppSetup setup;
    setup.content = board == Board::Generated ? GeneratedBoard().root() : GAME_CONTENT_DIR;
    setup.level = board == Board::LargestLevel ? largest : 1;
    std::string error, surface;
    if (!vellmark::PrepareOffscreenGl(setup, &error, &surface, quality)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Vellmark::SaveManager::SaveManager::UseScratchStore();  // never the player's progress
    auto app = GameApp::Create(std::move(setup), &error);
    if (!app) {
        state.SkipWithError(error.c_str());
        return;
    }
    app->render().SetSkipStillFrames(still);
    Figures& f = figures[{quality, board, still}];
    if (board == Board::Empty) {
        app->session().UnloadLevel();
        f.what = "empty frame (scene, light, label, no board)";
    } else if (board == Board::Generated) {
        f.what = "generated board (500 planks, 1,000 screws)";
    } else {
        f.what = "largest level " + largestPath;
    }
    for (int i = 0; i < 40; ++i)  // past the first frames' set-up and the tile colouring
        app->Frame();
    if (still) {
        // The hint's pulse after a few idle seconds is a change by design; the figure is of
        // the frames with nothing moving.
        for (IdleHint* hint : app->runtime().scenes().FindObjectsOfType<IdleHint>())
            hint->SetEnabled(false);
        for (int i = 0; i < 600 && app->render().FrameDrawn(); ++i)
            app->Frame();
    }
    glFinish();
    double total = 0;
    int64_t frames = 0;
    double cpuStart = benchutil::ProcessCpuSeconds();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        app->Frame();
        glFinish();  // the frame is done when the GL is, not when its commands are queued
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    f.seconds = total / static_cast<double>(frames);
    f.cpuSeconds = (benchutil::ProcessCpuSeconds() - cpuStart) / static_cast<double>(frames);
    if (still && app->render().FrameDrawn()) {
        state.SkipWithError("the board did not stand still");
        return;
    }
    f.drawCalls = app->render().renderer().Stats().drawCalls;
    state.counters["process_cpu_ms"] = f.cpuSeconds * 1000.0;
    state.counters["draw_calls"] = f.drawCalls;
    state.counters["scene_draws"] = app->render().renderer().Stats().sceneDraws;
    state.counters["shadow_draw_calls"] = app->render().renderer().Stats().shadowDrawCalls;
    state.counters["triangles"] = app->render().renderer().Stats().triangles;
    state.SetLabel(surface);
}

void Register() {
    for (QualityRequest quality : {QualityRequest::Low, QualityRequest::High}) {
        const std::string q = quality == QualityRequest::Low ? "/low" : "/high";
        for (auto [board, name] :
             {std::pair{Board::Empty, "Empty"}, std::pair{Board::LargestLevel, "LargestLevel"},
              std::pair{Board::Generated, "GeneratedBoard"}}) {
            benchmark::RegisterBenchmark(("GameFrame/" + std::string(name) + q).c_str(),
                                         [board, quality](benchmark::State& state) {
                                             GameFrame(state, board, quality, false);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(2.0);
        }
    }
    benchmark::RegisterBenchmark("GameFrame/Still/LargestLevel/low",
                                 [](benchmark::State& state) {
                                     GameFrame(state, Board::LargestLevel, QualityRequest::Low,
                                               true);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "\nframe at 540x960: wall time, process CPU, ratio to the empty frame of the same "
        "quality in this run:\n");
    for (const auto& [key, f] : figures) {
        const auto& [quality, board, still] = key;
        auto empty = figures.find({quality, Board::Empty, false});
        double ratio = empty != figures.end() && empty->second.seconds > 0
                           ? f.seconds / empty->second.seconds
                           : 0.0;
        std::printf("  %-4s %-58s %8.2f ms  cpu %8.2f ms  x%6.2f  %3d draw calls\n",
                    quality == QualityRequest::Low ? "low" : "high",
                    (still ? "still: " + f.what : f.what).c_str(), f.seconds * 1000.0,
                    f.cpuSeconds * 1000.0, ratio, f.drawCalls);
    }
    return 0;
}
