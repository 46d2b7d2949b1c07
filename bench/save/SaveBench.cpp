// What the save store costs, for a store the size of the game's (about 20 keys); saves really
// sync to the disk of the temporary folder:
//   LoadHit, LoadMiss        a read of a key that is stored, and of one that is not
//   SaveDurable              a write of a changed value: the whole store rewritten and synced
//   SaveUnchanged            a write of the value already stored, which skips the disk
//   OpenWithBackupRewrite    opening the store as the game does at start: reading and decoding
//                            the file, then the durable rewrite of its last good copy (.bak)
//   OpenReadAndDecode        the part of that open before the rewrite: the file read and decoded
//   BackupRewrite            the rest: the durable write of the last good copy alone

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "services/save/DurableFile.h"
#include "services/save/SaveFormat.h"
#include "services/save/SaveStore.h"

namespace {

using Vellmark::SaveManager::DecodeResult;
using Vellmark::SaveManager::DecodeStore;
using Vellmark::SaveManager::LogLevel;
using Vellmark::SaveManager::ReadResult;
using Vellmark::SaveManager::ReadStatus;
using Vellmark::SaveManager::ReadWholeFile;
using Vellmark::SaveManager::SaveStore;
using Vellmark::SaveManager::WriteFileAtomically;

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

BENCHMARK_REGISTER_F(GameSizedStore, SaveDurable)->UseRealTime();
BENCHMARK_REGISTER_F(GameSizedStore, OpenWithBackupRewrite)->UseRealTime();
BENCHMARK_REGISTER_F(GameSizedStore, BackupRewrite)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
