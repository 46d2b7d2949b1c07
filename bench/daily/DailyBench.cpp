// The daily board's generation and proof, one benchmark a weekday of one fixed week
// (2027-01-04, a Monday, to 2027-01-10, a Sunday, the hardest). The goal: Sunday's board
// within 1 s. Each run reports the tries it took and the proven board's difficulty beside its
// target on the curve. The scratch copy of the content is made once, outside the timing.
//
//   bench_daily [benchmark flags]
//   bench_daily --sweep YYYY-MM-DD DAYS   every date from that one: tries, seconds, difficulty
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "levelkit/DailyBoard.h"
#include "levelkit/Difficulty.h"
#include "levelkit/ScratchContent.h"

namespace {

constexpr const char* kWeekNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                      "Friday", "Saturday", "Sunday"};

DailyDate DayOfWeek(int weekday) {
    return {2027, 1, 3 + weekday};
}

void MakeBoard(benchmark::State& state, int weekday) {
    engine::ScopedLogCapture quiet;
    RegisterGameContentTypes();
    ScratchContent scratch(GAME_CONTENT_DIR);
    const DailyDate date = DayOfWeek(weekday);
    std::optional<ProvenLevel> level;
    for (auto _ : state) {
        std::string why;
        level = MakeDailyBoard(date, scratch.root(), why);
        if (!level) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    state.counters["tries"] = level->tries;
    state.counters["difficulty"] = level->report.difficulty.Score();
    state.counters["target"] = DifficultyCurve::Target(DailyCurveLevel(weekday));
}

int Sweep(const std::string& from, int days) {
    std::optional<DailyDate> first = ParseDailyDate(from);
    if (!first || days < 1) {
        std::fprintf(stderr, "bench_daily: --sweep YYYY-MM-DD DAYS\n");
        return 2;
    }
    engine::Log::SetConsoleFallback(false);
    RegisterGameContentTypes();
    ScratchContent scratch(GAME_CONTENT_DIR);
    int failed = 0;
    for (int i = 0; i < days; ++i) {
        DailyDate date = DailyDateOfUnixTime((DailyDayNumber(*first) + i) * 86400);
        auto t0 = std::chrono::steady_clock::now();
        std::string why;
        std::optional<ProvenLevel> level = MakeDailyBoard(date, scratch.root(), why);
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        int weekday = DailyWeekday(date);
        std::printf("%s %s tries %3d  %.3f s  difficulty %5.2f  target %5.2f%s\n",
                    FormatDailyDate(date).c_str(), kWeekNames[weekday - 1],
                    level ? level->tries : -1, took, level ? level->report.difficulty.Score() : 0,
                    DifficultyCurve::Target(DailyCurveLevel(weekday)),
                    level ? "" : ("  FAILED: " + why).c_str());
        std::fflush(stdout);
        if (!level) ++failed;
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--sweep") return Sweep(argv[2], std::atoi(argv[3]));
    for (int weekday = 1; weekday <= 7; ++weekday)
        benchmark::RegisterBenchmark(
            (std::string("MakeDailyBoard/") + kWeekNames[weekday - 1]).c_str(),
            [weekday](benchmark::State& state) { MakeBoard(state, weekday); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
