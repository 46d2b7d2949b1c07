// Heap allocations in the game's frames (runtime step, scene, interface, drawing), counted as
// the tween benchmark counts them: this program's operator new is the counting one. Drawn
// offscreen at 540x960 where the machine has GL, else on the null renderer.
//
//   Still      a settled board with the idle hint off: stepped and signed, not drawn
//   Screw      the frames of a screw spinning out and flying off, from the third after the tap
//   Plank      the frames of a plank sliding away (and the screw that freed it flying off),
//              from the third after it started to leave
//
// The goal is 0 allocations per frame in each. The tap's own frame and the next (the press,
// the puff, the sound) are not counted: they are events, not animation. With
// FRAMEALLOC_TRACE set, each counted allocation prints its call stack to stderr (addresses
// for addr2line).
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game/GameApp.h"
#include "app/game/GameContentTypes.h"
#include "app/game/OffscreenGl.h"
#include "bench/common/AllocationCounter.h"
#include "core/GameEventHub.h"
#include "engine/base/Log.h"
#include "engine/graphics/RenderSystem.h"
#include "flow/GameSceneContext.h"
#include "puzzle/Autoplay.h"
#include "puzzle/IdleHint.h"
#include "services/save/SaveManager.h"

namespace {

using vellmark::GameApp;

enum class Scene { Still, Screw, Plank };
constexpr int kLevel = 3;          // past the first level's pointing hand, which never rests
constexpr int kEventFrames = 2;    // the tap's frame and the next
constexpr int kScrewFrames = 120;  // two of its 2.7 seconds
constexpr int kPlankFrames = 45;   // the slide of the shortest plank and its shrink

std::unique_ptr<GameApp> StartGame(bool drawn, std::string* surface, std::string* error) {
    vellmark::GameAppSetup setup;
    setup.content = GAME_CONTENT_DIR;
    setup.level = kLevel;
    if (drawn &&
        !vellmark::PrepareOffscreenGl(setup, error, surface, engine::render::QualityRequest::Low))
        return nullptr;
    if (!drawn) *surface = "null renderer";
    Vellmark::SaveManager::SaveManager::UseScratchStore();  // never the player's progress
    auto app = GameApp::Create(std::move(setup), error);
    if (!app) return nullptr;
    for (IdleHint* hint : app->runtime().scenes().FindObjectsOfType<IdleHint>())
        hint->SetEnabled(false);   // its pulse is a change by design
    for (int i = 0; i < 120; ++i)  // past the first frames' set-up and the tile colouring
        app->Frame();
    return app;
}

// Taps free screws, a second apart, until a tile starts to leave; false when none did.
bool FreeATile(GameApp& app, Autoplay& player) {
    bool left = false;
    int token = 0;
    GameEventHub::TileRemovedEvent.AddListener(engine::Delegate<TileController*>::FromLambda(
        [&](TileController*) { left = true; }, &token));
    for (int tap = 0; tap < 40 && !left; ++tap) {
        if (!app.boardModel() || !player.TapFreeScrew(*app.boardModel())) break;
        for (int f = 0; f < 60 && !left; ++f)
            app.Frame();
    }
    GameEventHub::TileRemovedEvent.RemoveListener(
        engine::Delegate<TileController*>::FromLambda(nullptr, &token));
    return left;
}

void PrintStack(size_t size) {
    void* frames[32];
    char line[64];
    int n = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (n > 0) (void)!write(STDERR_FILENO, line, static_cast<size_t>(n));
    backtrace_symbols_fd(frames, backtrace(frames, 32), STDERR_FILENO);
}

void FrameAllocations(benchmark::State& state, Scene scene, bool drawn) {
    engine::ScopedLogCapture quiet;
    RegisterGameContentTypes();
    std::string surface, error;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = StartGame(drawn, &surface, &error);
        if (!app) {
            state.SkipWithError(error.c_str());
            return;
        }
        Autoplay player(app->runtime());
        player.UseInput(GameSceneContext::ActiveBound<InputController>(app->runtime()));
        int frames = 300;
        if (scene == Scene::Screw) {
            if (!app->boardModel() || !player.TapFreeScrew(*app->boardModel()))
                state.SkipWithError("no free screw");
            frames = kScrewFrames;
        } else if (scene == Scene::Plank) {
            if (!FreeATile(*app, player)) state.SkipWithError("no tile left");
            frames = kPlankFrames;
        }
        for (int i = 0; i < (scene == Scene::Still ? 60 : kEventFrames); ++i)
            app->Frame();
        if (scene == Scene::Still && app->render().FrameDrawn())
            state.SkipWithError("the board did not stand still");
        state.ResumeTiming();
        const bool trace = std::getenv("FRAMEALLOC_TRACE") != nullptr;
        if (trace) {
            void* warm[1];
            backtrace(warm, 1);  // its first call loads what it needs
        }
        const size_t count = benchutil::AllocationCount(), bytes = benchutil::AllocatedBytes();
        if (trace) benchutil::SetAllocationHook(PrintStack);
        int framesWith = 0;
        for (int i = 0; i < frames; ++i) {
            const size_t at = benchutil::AllocationCount();
            app->Frame();
            framesWith += benchutil::AllocationCount() > at ? 1 : 0;
        }
        benchutil::SetAllocationHook(nullptr);
        // Read before the counters, whose own entries allocate.
        const double allocs = benchutil::AllocationCount() - count;
        const double allocated = benchutil::AllocatedBytes() - bytes;
        const double n = frames;
        state.counters["allocs_per_frame"] = allocs / n;
        state.counters["bytes_per_frame"] = allocated / n;
        state.counters["frames_allocating"] = framesWith;
        state.counters["frames"] = frames;
    }
    state.SetLabel(surface);
}

void Register() {
    for (bool drawn : {false, true})
        for (auto [scene, name] :
             {std::pair{Scene::Still, "Still"}, std::pair{Scene::Screw, "Screw"},
              std::pair{Scene::Plank, "Plank"}})
            benchmark::RegisterBenchmark(
                ("FrameAllocations/" + std::string(name) + (drawn ? "/drawn" : "/null")).c_str(),
                [scene, drawn](benchmark::State& state) { FrameAllocations(state, scene, drawn); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
