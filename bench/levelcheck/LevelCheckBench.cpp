// The level checker's run over many distinct levels: a copy of the content folder whose level
// list holds N generated boards (each its own seed and size, so no two are alike), every level
// analysed as level_check does without --autoplay. "PerCall" reads the content afresh for each
// level, as the checker did: the game scene's load read all N level-data files then, so the run
// grew as N². "Shared" reads it once for the run (AnalysisContent). The goal: 1,500 levels
// at most 11x the time of 150.
//
// GameSceneStart is the part of the game's start-up that grows with the level list: a fresh
// runtime loads the game scene as the game runs it and plays its first frame, the first level
// built. The goal: 10,000 listed levels within 2x of 150.
//
//   bench_levelcheck [benchmark flags]
//   bench_levelcheck --write DIR N   writes such a folder with N levels to DIR and exits
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game/GameContentTypes.h"
#include "bench/common/BoardGenerator.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "flow/LevelSession.h"
#include "levelkit/LevelAnalysis.h"
#include "levelkit/ScratchContent.h"
#include "puzzle/TileController.h"
#include "services/save/SaveManager.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw fs::filesystem_error("cannot write", path, std::make_error_code(std::errc::io_error));
}

std::string LevelPath(int n) {
    char name[48];
    std::snprintf(name, sizeof name, "levels/bench/Level%04d.json", n);
    return name;
}

// Small boards, so the figure is the run's and not one board's.
std::vector<std::string> WriteLevels(const fs::path& root, int count) {
    fs::create_directories(root / "levels/bench/data");
    std::string list = "{\"kind\": \"asset\", \"type\": \"LevelConfig\", \"LevelSOList\": [";
    std::vector<std::string> paths;
    for (int n = 1; n <= count; ++n) {
        benchutil::BoardParams params;
        params.planks = 6 + n % 7;
        params.seed = static_cast<uint32_t>(n);
        const std::string level = LevelPath(n);
        const std::string data = "levels/bench/data/" + fs::path(level).filename().string();
        WriteFile(root / level, benchutil::GenerateBoardLevel(params));
        WriteFile(root / data,
                  "{\"kind\": \"asset\", \"type\": \"GameLevelData\", \"levelTemplate\": "
                  "{\"asset\": \"" +
                      level + "\"}}\n");
        list += std::string(n > 1 ? ", " : "") + "{\"asset\": \"" + data + "\"}";
        paths.push_back(level);
    }
    WriteFile(root / "levels/levels.json", list + "]}\n");
    return paths;
}

struct Levels {
    explicit Levels(int count)
        : scratch(GAME_CONTENT_DIR), paths(WriteLevels(scratch.root(), count)) {}
    ScratchContent scratch;
    std::vector<std::string> paths;
};

enum class Reading { PerCall, Shared };

void LevelCheckRun(benchmark::State& state, Reading reading) {
    engine::ScopedLogCapture quiet;
    RegisterGameContentTypes();
    Levels levels(static_cast<int>(state.range(0)));
    int unclearable = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::unique_ptr<AnalysisContent> shared;
        if (reading == Reading::Shared)
            shared = std::make_unique<AnalysisContent>(levels.scratch.root());
        for (const std::string& path : levels.paths) {
            LevelReport report =
                shared ? AnalyzeLevel(*shared, path) : AnalyzeLevel(levels.scratch.root(), path);
            if (!report.errors.empty() || !report.clearable) ++unclearable;
        }
        double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        state.counters["per_level_ms"] = took * 1e3 / static_cast<double>(levels.paths.size());
    }
    if (unclearable > 0) state.SkipWithError("a generated level did not load or clear");
}

void GameSceneStart(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    RegisterGameContentTypes();
    Levels levels(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            engine::Runtime runtime;
            LevelSession session(runtime, levels.scratch.root());
            Vellmark::SaveManager::SaveManager::UseScratchStore();
            std::vector<engine::content::Error> errors;
            if (!session.LoadScene(errors, LevelSession::Levels::FromProgress)) {
                state.SkipWithError(engine::content::JoinErrors(errors).c_str());
                return;
            }
            session.Step();
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (!session.level() && runtime.scenes().FindObjectsOfType<TileController>().empty())
                state.SkipWithError("no level was built");
        }
    }
}

void Register() {
    benchmark::RegisterBenchmark("GameSceneStart", GameSceneStart)
        ->Arg(150)
        ->Arg(10000)
        ->MinTime(2.0)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (auto [reading, name] :
         {std::pair{Reading::PerCall, "PerCall"}, std::pair{Reading::Shared, "Shared"}})
        benchmark::RegisterBenchmark(
            (std::string("LevelCheck/") + name).c_str(),
            [reading](benchmark::State& state) { LevelCheckRun(state, reading); })
            ->Arg(150)
            ->Arg(1500)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write") {
        fs::path dir = argv[2];
        fs::create_directories(dir);
        fs::copy(GAME_CONTENT_DIR, dir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        WriteLevels(dir, std::atoi(argv[3]));
        return 0;
    }
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
