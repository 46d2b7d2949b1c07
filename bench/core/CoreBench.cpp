// Frame cost of many behaviours, singleton accessor cost, and memory per empty object.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "core/Singleton.h"
#include "engine/base/BlockAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class Empty : public engine::Behaviour {
public:
    void Update() override {}
};

class Cached : public Vellmark::Core::Singleton<Cached> {};

void BM_Frame(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i)
        engine::GameObject::Create()->AddComponent<Empty>();
    runtime.Step(kDt);  // every Start runs
    // Read after the first step, so that allocations made while creating and starting the objects
    // do not count towards the frames.
    size_t allocations = benchutil::AllocationCount();
    for (auto _ : state)
        runtime.Step(kDt);
    state.counters["behaviours"] = static_cast<double>(runtime.UpdateCount());
    // An average over the timed frames: 1,200 allocations in 600 iterations would show as 2.
    state.counters["allocs/frame"] =
        static_cast<double>(benchutil::AllocationCount() - allocations) /
        static_cast<double>(state.iterations());
}
// The run with 0 behaviours gives the fixed cost of a step; subtract it from the 10,000 run to get
// the cost of the behaviours.
BENCHMARK(BM_Frame)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Baseline: the same virtual call on the same objects in a plain loop, without a runtime.
void BM_PlainVirtualLoop(benchmark::State& state) {
    // This runtime is never stepped; the loop below calls Update directly.
    engine::Runtime runtime;
    std::vector<engine::Behaviour*> all;
    for (int i = 0; i < state.range(0); ++i)
        all.push_back(engine::GameObject::Create()->AddComponent<Empty>());
    for (auto _ : state) {
        for (engine::Behaviour* b : all)
            b->Update();
        // Makes the compiler assume that memory was read and changed, so it cannot drop or merge
        // work across iterations.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One iteration is 1,000,000 accessor calls.
void BM_SingletonAccessor(benchmark::State& state) {
    engine::Runtime runtime;
    // The first access happens before timing, so any work done only on that call stays out of the
    // result.
    Cached::I();
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i)
            benchmark::DoNotOptimize(&Cached::I());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);  // items/s = accessor calls per second
}
BENCHMARK(BM_SingletonAccessor)->Unit(benchmark::kMillisecond);

// The figure that matters is the bytes/object counter; the time column also includes building and
// destroying the runtime.
void BM_EmptyObjectMemory(benchmark::State& state) {
    constexpr int kObjects = 10000;
    double bytesPerObject = 0;
    for (auto _ : state) {
        engine::Runtime runtime;
        // Objects take blocks from the engine's pool: count their blocks, not its chunks.
        const engine::BlockAllocator& pool = engine::BlockAllocator::ForObjects();
        // Both starting values are taken after the runtime exists, so its own construction is not
        // charged to the objects.
        size_t before = benchutil::AllocatedBytes();
        engine::BlockAllocator::Stats poolBefore = pool.GetStats();
        for (int i = 0; i < kObjects; ++i)
            engine::GameObject::Create("");
        engine::BlockAllocator::Stats poolAfter = pool.GetStats();
        // New pool chunks are taken out here because the blocks used inside them are added below;
        // otherwise they would count twice. If allocated bytes grow by 3,000,000, chunks by
        // 2,000,000 and pooled bytes by 1,900,000, the result is 1,000,000 + 1,900,000 over 10,000
        // objects, or 290 bytes each.
        size_t system =
            benchutil::AllocatedBytes() - before - (poolAfter.chunkBytes - poolBefore.chunkBytes);
        size_t pooled = poolAfter.pooledBytes - poolBefore.pooledBytes;
        bytesPerObject = static_cast<double>(system + pooled) / kObjects;
    }
    // Each iteration overwrites the value, so the last one is reported, not an average.
    state.counters["bytes/object"] = bytesPerObject;
}
BENCHMARK(BM_EmptyObjectMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
