// Whole game frames (runtime step, scene, UI, particles, GL draw) drawn offscreen at 540x960 on
// whatever GL the machine offers (llvmpipe through EGL surfaceless on the project's machines):
// the largest shipped level and a 500-plank board, each against an empty frame of the same run.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <map>

#include "app/game/GameApp.h"
#include "app/game/GameContentTypes.h"
#include "app/game/OffscreenGl.h"
#include "devtools/LevelAnalysis.h"
#include "engine/base/Log.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/RenderSystem.h"
#include "flow/LevelList.h"

namespace {

using vellmark::GameApp;

enum class Board { Empty, LargestLevel, Planks500 };

struct Figures {
    double seconds = 0;  // mean per frame
    int drawCalls = 0;
    std::string what;
};
std::map<Board, Figures> figures;

// The shipped level with the most screws and tiles, as a 1-based list position.
int LargestLevel(std::string* path) {
    engine::ScopedLogCapture quiet;
    std::vector<std::string> levels;
    {
        RegisterGameContentTypes();
        engine::content::AssetDatabase assets(GAME_CONTENT_DIR);
        std::vector<engine::content::Error> errors;
        levels = LevelList::Paths(assets, errors);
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

// 500 planks of two and three units in ten layers over the board, each layer shifted so
// that planks overlap the ones below.
void Build500Planks(GameApp& app) {
    engine::GameObject* level = app.session().level();
    std::vector<engine::content::Error> errors;
    auto plank2 =
        app.session().assets().Load<engine::content::Template>("templates/Plank2.json", errors);
    auto plank3 =
        app.session().assets().Load<engine::content::Template>("templates/Plank3.json", errors);
    for (int layer = 0; layer < 10; ++layer) {
        engine::GameObject* parent =
            engine::GameObject::Create("Layer " + std::to_string(layer), level->transform());
        parent->transform()->SetLocalPosition({0, 0, -(0.27f + 0.4f * static_cast<float>(layer))});
        for (int j = 0; j < 50; ++j) {
            bool longOne = (j + layer) % 2 == 0;
            engine::GameObject* p =
                engine::content::Instantiate(longOne ? *plank3 : *plank2, parent->transform());
            float x =
                -2.4f + 1.6f * static_cast<float>(j % 4) + 0.3f * static_cast<float>(layer % 3);
            float y = -6.0f + static_cast<float>(j / 4) + 0.5f * static_cast<float>(layer % 2);
            p->transform()->SetLocalPosition({x, y, 0});
        }
    }
}

void GameFrame(benchmark::State& state, Board board) {
    engine::ScopedLogCapture quiet;
    static std::string largestPath;
    static int largest = LargestLevel(&largestPath);
    vellmark::GameAppSetup setup;
    setup.content = GAME_CONTENT_DIR;
    setup.level = board == Board::LargestLevel ? largest : 1;
    std::string error;
    if (!vellmark::PrepareOffscreenGl(setup, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto app = GameApp::Create(std::move(setup), &error);
    if (!app) {
        state.SkipWithError(error.c_str());
        return;
    }
    Figures& f = figures[board];
    if (board == Board::Empty) {
        app->session().UnloadLevel();
        f.what = "empty frame (scene, light, label, no board)";
    } else if (board == Board::Planks500) {
        Build500Planks(*app);
        f.what = "500-plank board";
    } else {
        f.what = "largest level " + largestPath;
    }
    for (int i = 0; i < 40; ++i)  // past the first frames' set-up and the tile colouring
        app->Frame();
    glFinish();
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        app->Frame();
        glFinish();  // the frame is done when the GL is, not when its commands are queued
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    f.seconds = total / static_cast<double>(frames);
    f.drawCalls = app->render().renderer().Stats().drawCalls;
    state.counters["draw_calls"] = f.drawCalls;
    state.counters["scene_draws"] = app->render().renderer().Stats().sceneDraws;
}

BENCHMARK_CAPTURE(GameFrame, Empty, Board::Empty)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(GameFrame, LargestLevel, Board::LargestLevel)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(GameFrame, Planks500, Board::Planks500)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto empty = figures.find(Board::Empty);
    if (empty == figures.end() || empty->second.seconds <= 0) return 0;
    std::printf("\nframe time at 540x960, ratio to the empty frame of this run:\n");
    for (const auto& [board, f] : figures)
        std::printf("  %-60s %8.2f ms  x%5.2f  %3d draw calls\n", f.what.c_str(),
                    f.seconds * 1000.0, f.seconds / empty->second.seconds, f.drawCalls);
    return 0;
}
