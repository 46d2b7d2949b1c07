// What a read and a durable write of the save store cost, for a store the size of the game's
// (about 20 keys). Saves really sync to the disk of the temporary folder.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "services/save/SaveStore.h"

namespace {

using Vellmark::SaveManager::LogLevel;
using Vellmark::SaveManager::SaveStore;

class GameSizedStore : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellmark-bench-XXXXXX");
        dir_ = ::mkdtemp(pattern.data());
        store_ =
            std::make_unique<SaveStore>(dir_ / "save.json", [](LogLevel, const std::string&) {});
        store_->Save("currentLevel", 12);
        store_->Save("playedLevelCount", 31);
        store_->Save("notFirstOpen", true);
        store_->Save("interLevelNo", 4);
        store_->Save("SoundsEnabled", true);
        store_->Save("VibrationsEnabled", false);
        store_->Save("goldSaveKey", 1250.0f);
        store_->Save("dollarSaveKey", 3.5f);
        store_->Save("gemSaveKey", 40.0f);
        store_->Save("lifeTimeElapsedTimeSaveKey", 5123.25f);
        for (int minutes : {5, 10, 15, 20, 25, 30, 40, 50}) {
            store_->Save("timeSpentEvent" + std::to_string(minutes), minutes <= 20);
        }
        store_->Save("watchedRewardedCountSaveKey", 3);
        store_->Save("watchedInterCountSaveKey", 17);
    }

    void TearDown(const benchmark::State&) override {
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

protected:
    std::filesystem::path dir_;
    std::unique_ptr<SaveStore> store_;
};

BENCHMARK_F(GameSizedStore, LoadHit)(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(store_->Load<bool>("SoundsEnabled", true));
}

BENCHMARK_F(GameSizedStore, LoadMiss)(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(store_->Load<std::int32_t>("highScore", 0));
}

BENCHMARK_DEFINE_F(GameSizedStore, SaveDurable)(benchmark::State& state) {
    std::int32_t value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store_->Save("interLevelNo", ++value));
}

BENCHMARK_F(GameSizedStore, SaveUnchanged)(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(store_->Save("interLevelNo", 4));
}

BENCHMARK_DEFINE_F(GameSizedStore, Open)(benchmark::State& state) {
    for (auto _ : state) {
        SaveStore reopened(dir_ / "save.json", [](LogLevel, const std::string&) {});
        benchmark::DoNotOptimize(reopened.HasKey("currentLevel"));
    }
}

BENCHMARK_REGISTER_F(GameSizedStore, SaveDurable)->UseRealTime();
BENCHMARK_REGISTER_F(GameSizedStore, Open)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
