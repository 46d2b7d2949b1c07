// Frame cost of many running tweens, heap allocations per frame, and creation cost.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"

namespace {

using namespace engine::tween;

// At this step a 1000 s tween spans about 60,000 frames, and the endless loops in the frame
// benchmarks keep every tween running however many frames are measured.
constexpr float kDt = 1.0f / 60.0f;

// Steps frames and reports the time per frame and the allocations per frame.
void StepFrames(benchmark::State& state, engine::Runtime& runtime) {
    for (int i = 0; i < 3; ++i)
        runtime.Step(kDt);  // every tween has started: steady state from here
    // Read after the warm-up steps, so allocations made while creating and starting the tweens
    // stay out of the per-frame figure.
    const size_t before = benchutil::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        runtime.Step(kDt);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchutil::AllocationCount() - before) / static_cast<double>(frames);
    // A rate divides the count by the elapsed time, and the inversion turns that into time per
    // tween per frame: 100 frames of 10,000 tweens in 0.05 s give 5e-8 s, or 50 ns.
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(frames * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FloatTweensFrame(benchmark::State& state) {
    engine::Runtime runtime;
    std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
    // Each tween holds a pointer to its element, so the vector gets its full size up front and
    // must not grow afterwards.
    for (float& v : values)
        To(&v, 1.0f, 1000.0f).SetLoops(-1, LoopType::Yoyo);
    StepFrames(state, runtime);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweensFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PositionTweensFrame(benchmark::State& state) {
    engine::Runtime runtime;
    for (int64_t i = 0; i < state.range(0); ++i) {
        engine::Transform* t = engine::GameObject::Create("mover")->transform();
        MoveLocal(t, {1.0f, 2.0f, 3.0f}, 1000.0f).SetLoops(-1, LoopType::Yoyo);
    }
    StepFrames(state, runtime);
}
BENCHMARK(BM_PositionTweensFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Creation of a float tween with a delay and an ease, pool warm (slots being reused).
void BM_CreateFloatTween(benchmark::State& state) {
    engine::Runtime runtime;
    TweenSystem& system = TweenSystem::Current();
    std::vector<float> values(1000, 0.0f);
    for (auto _ : state) {
        for (float& v : values)
            To(&v, 1.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::InOutSine);
        // Clean-up is untimed. Both calls are needed: KillAll ends the tweens, and the step after
        // it returns their slots for the next iteration to reuse.
        state.PauseTiming();
        system.KillAll();
        runtime.Step(kDt);  // slots go back to the pool
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_CreateFloatTween);

void BM_CreatePositionTween(benchmark::State& state) {
    engine::Runtime runtime;
    TweenSystem& system = TweenSystem::Current();
    // The objects are made once, outside the loop, so the timing covers tween creation alone.
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < 1000; ++i)
        movers.push_back(engine::GameObject::Create("mover")->transform());
    for (auto _ : state) {
        for (engine::Transform* t : movers)
            MoveLocal(t, {1.0f, 0.0f, 0.0f}, 1.0f);
        state.PauseTiming();
        system.KillAll();
        runtime.Step(kDt);
        state.ResumeTiming();
    }
    // Each iteration creates one tween per mover, so the reported rate is tweens created per
    // second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(movers.size()));
}
BENCHMARK(BM_CreatePositionTween);

}  // namespace

BENCHMARK_MAIN();
