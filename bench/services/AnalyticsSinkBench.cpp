// The analytics file sink: reports per second through PublisherSdk into analytics.jsonl, and
// the bytes each report adds to the file. Every report is a write() system call of its own
// (that is what keeps earlier lines whole through a crash), so the rate is bound by the kernel.

#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "services/sdk/JsonLinesFileSink.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/ReportFormat.h"

namespace {

using Vellmark::Sdk::JsonLinesFileSink;
using Vellmark::Sdk::PublisherSdk;

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vellmark-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A level completion as the game sends it, through the SDK and into the file.
void BM_LevelCompletedToFile(benchmark::State& state) {
    ScratchDir dir;
    const auto file = dir.Path() / "analytics.jsonl";
    PublisherSdk& sdk = PublisherSdk::I();
    sdk.Reset();
    // No rotation, so the file's size is every byte the reports wrote.
    sdk.AddSink(
        std::make_unique<JsonLinesFileSink>(file, "0123456789abcdef0123456789abcdef", UINT64_MAX));
    const Vellmark::Sdk::Parameters parameters = {{"moves", "23"}, {"time", "41.5"}};
    int level = 1;
    for (auto _ : state) {
        sdk.LevelCompleted(level, parameters);
        level = level % 500 + 1;
    }
    sdk.Reset();
    auto bytes = std::filesystem::file_size(file);
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes_per_report"] =
        static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelCompletedToFile);

// The line alone, without the system call: what the sink costs before the kernel.
void BM_FormatLine(benchmark::State& state) {
    Vellmark::Sdk::Report report{Vellmark::Sdk::Service::Publisher,
                                 Vellmark::Sdk::ReportKind::LevelCompleted,
                                 "",
                                 12,
                                 {{"moves", "23"}, {"time", "41.5"}}};
    size_t bytes = 0;
    for (auto _ : state) {
        std::string line = Vellmark::Sdk::ToJsonLine(
            report, Vellmark::Sdk::FormatTime(std::chrono::system_clock::now()),
            "0123456789abcdef0123456789abcdef");
        bytes = line.size();
        benchmark::DoNotOptimize(line);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes_per_report"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FormatLine);

}  // namespace

BENCHMARK_MAIN();
