// The level manager's costs a player waits for: its start with a short and a very long level
// list (a tenth of the levels switched off remotely), and the main thread's share of reading
// the next level ahead at a win, against reading it there as the win once did, interleaved in
// one run on the shipped content.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "flow/LevelConfig.h"
#include "flow/LevelManager.h"
#include "services/remoteconfig/RemoteConfigData.h"
#include "services/save/SaveManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Vellmark::SO::GameLevelData;
using Vellmark::SO::LevelConfig;

std::shared_ptr<LevelConfig> ListOf(int levels) {
    auto config = std::make_shared<LevelConfig>();
    config->levelNoToLoopFrom = levels / 3;
    for (int i = 0; i < levels; ++i)
        config->levelSOList.emplace_back("levels/data/L" + std::to_string(i) + ".json");
    return config;
}

// The manager's object made inactive, filled as the container fills it, then activated: its
// Awake reads the progress and builds the lists.
Managers::LevelManager* StartManager(const std::shared_ptr<LevelConfig>& config,
                                     Vellmark::RemoteConfig::RemoteConfigData* remote) {
    engine::GameObject* object = engine::GameObject::Create("Level Manager");
    object->SetActive(false);
    auto* manager = object->AddComponent<Managers::LevelManager>();
    manager->vellmarkLevelConfig = config;
    manager->remoteConfigData = remote;
    manager->useRemoteLevelConfig = true;
    object->SetActive(true);
    return manager;
}

void BM_LevelManagerStart(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    Vellmark::SaveManager::SaveManager::UseScratchStore();
    const int levels = static_cast<int>(state.range(0));
    const auto config = ListOf(levels);
    for (auto _ : state) {
        engine::Runtime runtime;
        auto* remote = engine::GameObject::Create("Remote Config")
                           ->AddComponent<Vellmark::RemoteConfig::RemoteConfigData>();
        for (int n = levels; n > 0; n -= 10)
            remote->levelConfig.value.levelConfigs.push_back({n, false});
        auto start = Clock::now();
        benchmark::DoNotOptimize(StartManager(config, remote));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_LevelManagerStart)
    ->Arg(150)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The shipped list on the shipped content, its level 2 read ahead as after the first win.
struct ShippedLevels {
    ShippedLevels() : assets(GAME_CONTENT_DIR) {
        engine::content::RuntimeAssets::Attach(runtime, assets);
        config = assets.Load<LevelConfig>(LevelConfig::kPath);
        manager = StartManager(config, nullptr);
        manager->LoadCurrentLevel();
        manager->SetNextLevel();
    }
    engine::Runtime runtime;
    engine::content::AssetDatabase assets;
    std::shared_ptr<LevelConfig> config;
    Managers::LevelManager* manager = nullptr;
};

// Each iteration forgets the level's data and template first, so every read goes to the
// files.
void WinReadAhead(benchmark::State& state, bool onMainThread) {
    engine::ScopedLogCapture quiet;
    RegisterGameContentTypes();
    Vellmark::SaveManager::SaveManager::UseScratchStore();
    ShippedLevels game;
    const std::string next = game.config->levelSOList[1].path();
    const std::string nextTemplate = game.config->Level(1)->levelTemplate.path();
    for (auto _ : state) {
        game.assets.Release(next);
        game.assets.Release(nextTemplate);
        auto start = Clock::now();
        if (onMainThread)
            GameLevelData::Load(next)->LoadTemplate();
        else
            game.manager->PreloadNextLevel();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        game.manager->FinishPreload();  // as the won panel's frames do, off the clock
    }
}

void BM_WinReadAheadMainThreadShare(benchmark::State& state) {
    WinReadAhead(state, false);
}
void BM_WinReadAheadOnMainThreadAsBefore(benchmark::State& state) {
    WinReadAhead(state, true);
}
BENCHMARK(BM_WinReadAheadOnMainThreadAsBefore)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WinReadAheadMainThreadShare)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
