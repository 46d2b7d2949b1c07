// What the save store costs, for a store the size of the game's (about 20 keys); saves really
// sync to the disk of the temporary folder:
//   LoadHit, LoadMiss        a read of a key that is stored, and of one that is not
//   SaveDurable              a write of a changed value: the whole store rewritten and synced
//   SaveUnchanged            a write of the value already stored, which skips the disk
//   OpenWithBackupRewrite    opening the store as the game does at start: reading and decoding
//                            the file, then the durable rewrite of its last good copy (.bak)
//   OpenReadAndDecode        the part of that open before the rewrite: the file read and decoded
//   BackupRewrite            the rest: the durable write of the last good copy alone
//   WinSave/background:0     a win's save as the main thread pays it when the store writes in
//                            the call: the transaction of the level, the played count and the
//                            gold, encoded and written durably before it returns
//   WinSave/background:1     the same win with the store's writer thread: encoded and handed
//                            over; the write itself lands meanwhile (waited for off the clock,
//                            as a level's play lies between two wins)
// Each WinSave run is 40 wins, and reports its median and largest (win_median_us, win_max_us);
// --benchmark_enable_random_interleaving=true --benchmark_repetitions=N runs the two in turn.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/save/DurableFile.h"
#include "services/save/SaveFormat.h"
#include "services/save/SaveStore.h"
#include "services/save/SaveTransaction.h"

namespace {

using Vellmark::SaveManager::DecodeResult;
using Vellmark::SaveManager::DecodeStore;
using Vellmark::SaveManager::LogLevel;
using Vellmark::SaveManager::ReadResult;
using Vellmark::SaveManager::ReadStatus;
using Vellmark::SaveManager::ReadWholeFile;
using Vellmark::SaveManager::SaveStore;
using Vellmark::SaveManager::SaveTransaction;
using Vellmark::SaveManager::SaveWrites;
using Vellmark::SaveManager::WriteFileAtomically;

class GameSizedStore : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State& state) override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellmark-bench-XXXXXX");
        dir_ = ::mkdtemp(pattern.data());
        store_ = std::make_unique<SaveStore>(
            dir_ / "save.json", [](LogLevel, const std::string&) {},
            Vellmark::Files::FileCalls::Posix(), Writes(state));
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
    virtual SaveWrites Writes(const benchmark::State&) const { return SaveWrites::Immediate; }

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

BENCHMARK_DEFINE_F(GameSizedStore, OpenWithBackupRewrite)(benchmark::State& state) {
    for (auto _ : state) {
        SaveStore reopened(dir_ / "save.json", [](LogLevel, const std::string&) {});
        benchmark::DoNotOptimize(reopened.HasKey("currentLevel"));
    }
}

BENCHMARK_F(GameSizedStore, OpenReadAndDecode)(benchmark::State& state) {
    for (auto _ : state) {
        ReadResult read = ReadWholeFile(store_->FilePath());
        DecodeResult decoded = DecodeStore(read.text);
        if (read.status != ReadStatus::Ok || !decoded.error.empty()) {
            state.SkipWithError("the store does not read back");
            break;
        }
        benchmark::DoNotOptimize(decoded.values.size());
    }
}

BENCHMARK_DEFINE_F(GameSizedStore, BackupRewrite)(benchmark::State& state) {
    std::string text = ReadWholeFile(store_->FilePath()).text;
    for (auto _ : state) {
        if (!WriteFileAtomically(store_->BackupPath(), text).empty()) {
            state.SkipWithError("the last good copy cannot be written");
            break;
        }
    }
}

// The store of the fixture above, writing as its argument says.
class WinStore : public GameSizedStore {
protected:
    SaveWrites Writes(const benchmark::State& state) const override {
        return static_cast<SaveWrites>(state.range(0));
    }
};

// The win as the game manager saves it; its main-thread time is what the clock reads.
BENCHMARK_DEFINE_F(WinStore, WinSave)(benchmark::State& state) {
    std::vector<double> wins;
    std::int32_t level = 12;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            SaveTransaction win(*store_);
            store_->Save("playedLevelCount", level + 19);
            store_->Save("currentLevel", ++level);
            store_->Save("goldSaveKey", 100.0f * static_cast<float>(level));
            win.Commit();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        wins.push_back(took.count() * 1e6);
        store_->Flush();
    }
    std::sort(wins.begin(), wins.end());
    if (wins.empty()) return;
    state.counters["win_median_us"] = wins[wins.size() / 2];
    state.counters["win_max_us"] = wins.back();
}

void Modes(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"background"});
    bench->Arg(static_cast<int>(SaveWrites::Immediate));
    bench->Arg(static_cast<int>(SaveWrites::Background));
}

BENCHMARK_REGISTER_F(GameSizedStore, SaveDurable)->UseRealTime();
BENCHMARK_REGISTER_F(GameSizedStore, OpenWithBackupRewrite)->UseRealTime();
BENCHMARK_REGISTER_F(GameSizedStore, BackupRewrite)->UseRealTime();
BENCHMARK_REGISTER_F(WinStore, WinSave)->Apply(Modes)->UseManualTime()->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
