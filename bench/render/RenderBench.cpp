// Frame cost of a full board (500 planks, 1,000 screws) against an empty frame, on whatever
// GLES3 the headless context gets (llvmpipe on the project's machines): 540x960 with shadows,
// at high quality (4x MSAA, 2048x2048 shadow map, 9 taps) and low (no MSAA, 1024x1024, 4 taps).
//
// llvmpipe draws on many threads, so the time column is wall time (UseRealTime) and the
// counter process_cpu_ms is the CPU the whole process spent per frame.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "art/PlankMesh.h"
#include "art/ScrewMesh.h"
#include "art/WoodShading.h"
#include "bench/common/ProcessCpu.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/GlRenderer.h"

namespace {

using namespace engine::render;
using art::MakePlank;
using art::MakeScrew;

// The renderer and meshes for one quality. A null renderer marks a failed set-up, and error then
// holds the reason.
struct Bench {
    std::unique_ptr<engine::platform::HeadlessContext> context;
    std::unique_ptr<GlRenderer> renderer;
    // Index k holds the plank of length 1.0 + 0.5k; DrawBoard relies on this order.
    std::vector<MeshId> planks;
    MeshId screw = 0;
    MeshId board = 0;
    std::string error;
};

// Creation is tried once per process, failure included: later calls get the same pointer, or the
// same null with the same reason. The string must be declared before the context, whose
// initialiser writes to it.
engine::platform::HeadlessContext* SharedContext(std::string* error) {
    static std::string why;
    static auto context = engine::platform::HeadlessContext::Create(&why);
    *error = why;
    return context.get();
}

Bench MakeBench(RenderQuality quality) {
    Bench b;
    if (!SharedContext(&b.error)) return b;
    b.renderer = GlRenderer::Create(ForQuality({.width = 540, .height = 960}, quality), &b.error);
    if (!b.renderer) return b;
    {
        if (!b.renderer) return b;
        for (float length : {1.0f, 1.5f, 2.0f, 2.5f, 3.0f}) {
            b.planks.push_back(b.renderer->CreateMesh(MakePlank({.length = length,
                                                                 .width = 0.4f,
                                                                 .thickness = 0.12f,
                                                                 .cornerRadius = 0.18f,
                                                                 .bevel = 0.025f})));
        }
        b.screw = b.renderer->CreateMesh(MakeScrew({.headRadius = 0.12f,
                                                    .headHeight = 0.05f,
                                                    .slotWidth = 0.025f,
                                                    .slotDepth = 0.02f,
                                                    .shaftRadius = 0.05f,
                                                    .threadLength = 0.15f}));
        b.board = b.renderer->CreateMesh(MakePlank({.length = 11, .width = 20, .thickness = 0.3f}));
    }
    return b;
}

// Building happens on the first request for a quality and is kept, so the library's repeated calls
// of a benchmark reuse one renderer. A failed Bench is kept too and not retried. Adding to a
// std::map leaves references to its other entries valid.
Bench& Shared(RenderQuality quality) {
    static std::map<RenderQuality, Bench> benches;
    auto it = benches.find(quality);
    if (it == benches.end()) it = benches.emplace(quality, MakeBench(quality)).first;
    return it->second;
}

FrameSettings Frame() {
    FrameSettings frame;
    // The aspect ratio repeats the 540x960 that MakeBench gives the renderer; change both
    // together.
    frame.camera =
        ViewMatrices::Perspective({0, 0, 30}, {0, 0, 0}, 40.0f, 540.0f / 960.0f, 1.0f, 80.0f);
    frame.light.direction = glm::normalize(glm::vec3(0.4f, -0.5f, -1.0f));
    return frame;
}

// Issues 1 + 500 + 1,000 = 1,501 DrawMesh calls. Everything derives from the index, with no
// randomness, so each frame submits the same scene.
void DrawBoard(Bench& b) {
    Material wood = art::WoodMaterial({0.9f, 0.5f, 0.3f, 1}, {0.6f, 0.35f, 0.2f, 1});
    Material steel = Material::Metal({0.8f, 0.8f, 0.85f, 1});
    PropertyBlock paint;
    b.renderer->DrawMesh(b.board, wood, glm::translate(glm::mat4(1), {0, 0, -0.3f}));
    for (int i = 0; i < 500; ++i) {
        // Twenty columns by 25 rows: plank 47 is in column 7 of row 2.
        int column = i % 20, row = i / 20;
        // Must match the mesh chosen by i % 5 below, since the screws are placed from it.
        float length = 1.0f + 0.5f * static_cast<float>(i % 5);
        // Odd rows shift by 0.25. Neighbours in a row alternate between two depths 0.14 apart, a
        // little more than the 0.12 thickness, so overlapping ones do not share a layer. Plank 47
        // lands at (-1.5, -8.0, 0.14).
        glm::vec3 at{-5.0f + column * 0.5f + (row % 2) * 0.25f, -9.5f + row * 0.75f,
                     (i % 2) * 0.14f};
        // The turn applies before the move, so a plank spins about its own origin; two of every
        // three are turned.
        glm::mat4 model = glm::rotate(glm::translate(glm::mat4(1), at),
                                      glm::radians(i % 3 ? 90.0f : 0.0f), {0, 0, 1});
        paint.SetColor(kPropertyColor, {0.3f + (i % 7) * 0.1f, 0.4f, 0.9f - (i % 5) * 0.12f, 1});
        b.renderer->DrawMesh(b.planks[i % 5], wood, model, &paint);
        for (float x : {-0.5f, 0.5f}) {
            // Each screw sits half the length less 0.2 from the plank's origin: ±0.8 for length
            // 2.0. Starting from the plank's matrix makes the screws turn with it.
            b.renderer->DrawMesh(b.screw, steel,
                                 glm::translate(model, {x * (length - 0.4f), 0, 0.06f}));
        }
    }
}

void RunFrames(benchmark::State& state, bool withBoard, RenderQuality quality) {
    // Fetched before the timed loop, so building the meshes stays out of the frame time.
    Bench& b = Shared(quality);
    if (!b.renderer) {
        state.SkipWithError(("no headless GLES3: " + b.error).c_str());
        return;
    }
    int64_t frames = 0;
    double cpuStart = benchutil::ProcessCpuSeconds();
    for (auto _ : state) {
        b.renderer->BeginFrame(Frame());
        if (withBoard) DrawBoard(b);
        b.renderer->EndFrame();
        glFinish();  // count the GPU's work, not only the submission
        ++frames;
    }
    // CPU time sums over threads, so it can exceed the wall time: 0.6 s over 20 frames gives 30
    // ms. The floor of 1 avoids dividing by zero.
    state.counters["process_cpu_ms"] = (benchutil::ProcessCpuSeconds() - cpuStart) * 1000.0 /
                                       static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["draw_calls"] = b.renderer->Stats().drawCalls;
    state.counters["scene_draws"] = b.renderer->Stats().sceneDraws;
}

void BM_EmptyFrame(benchmark::State& state, RenderQuality quality) {
    RunFrames(state, false, quality);
}
void BM_Board500Planks1000Screws(benchmark::State& state, RenderQuality quality) {
    RunFrames(state, true, quality);
}
// The word "high" becomes part of the name, "BM_EmptyFrame/high", which RatioReporter::Finalize
// looks up; a renamed case would silently lose its ratio line.
BENCHMARK_CAPTURE(BM_EmptyFrame, high, RenderQuality::High)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Board500Planks1000Screws, high, RenderQuality::High)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(BM_EmptyFrame, low, RenderQuality::Low)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Board500Planks1000Screws, low, RenderQuality::Low)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// Prints the usual table, then each board frame as a multiple of the empty one of its quality.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A run skipped for want of a renderer has no iterations and leaves no entry.
            if (run.iterations > 0) {
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
                if (run.counters.count("draw_calls"))
                    drawCalls_[run.run_name.function_name] = run.counters.at("draw_calls");
            }
        }
    }
    // The ratios wait until here because they need both runs of a quality.
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* quality : {"high", "low"}) {
            auto empty = times_.find(std::string("BM_EmptyFrame/") + quality);
            auto board = times_.find(std::string("BM_Board500Planks1000Screws/") + quality);
            // A filter or a failed set-up can leave out either half; that quality then prints
            // nothing.
            if (empty == times_.end() || board == times_.end() || empty->second <= 0) continue;
            std::printf(
                "%-4s board frame / empty frame: %.2fx (%.2f ms vs %.2f ms), %d draw calls "
                "(empty: %d)\n",
                quality, board->second / empty->second, board->second, empty->second,
                static_cast<int>(drawCalls_[board->first]),
                static_cast<int>(drawCalls_[empty->first]));
        }
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> drawCalls_;
};

}  // namespace

// A hand-written main, because the custom reporter has to be passed to the run. Initialize comes
// first so that the library's flags take effect.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
