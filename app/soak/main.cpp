// vellmark_soak: a long session, headless. The game's autoplay taps the screws and presses
// the next-level button through the real input path, level after level (the list loops),
// with the save store, the analytics file and the sounds live. Every --sample-every levels it
// prints the resident memory and the heap in use; at the end it checks that the heap did not
// grow past --max-growth-kib from the first sample to the last, and that the save store and
// the analytics file agree with the levels won. Exit code 1 when a check fails.
//
//   vellmark_soak --levels 1000 --sample-every 50 --save-dir DIR
#include <malloc.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game/GameApp.h"
#include "core/Keys.h"
#include "engine/base/Log.h"
#include "services/save/SaveManager.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/SdkSetup.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#endif
#if defined(SOAK_ASAN)
// From the AddressSanitizer runtime (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

long ResidentKib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the program holds on the heap now; under AddressSanitizer its own count, which the
// quarantine of freed blocks does not inflate.
long HeapKib() {
#if defined(SOAK_ASAN)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return static_cast<long>(mallinfo2().uordblks / 1024);
#endif
}

struct Reports {
    int started = 0;
    int completed = 0;
};

Reports CountReports(const std::filesystem::path& file) {
    Reports reports;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto report = nlohmann::json::parse(line, nullptr, false);
        if (!report.is_object()) continue;
        std::string kind = report.value("kind", "");
        reports.started += kind == "level_started";
        reports.completed += kind == "level_completed";
    }
    return reports;
}

}  // namespace

int main(int argc, char** argv) {
    int levels = 1000, sampleEvery = 50;
    long maxGrowthKib = 2048;
    std::string saveDir;
    CLI::App cli("A long headless session of autoplayed levels");
    cli.add_option("--levels", levels, "levels to win")->check(CLI::Range(1, 100000));
    cli.add_option("--sample-every", sampleEvery, "levels between samples")
        ->check(CLI::Range(1, 100000));
    cli.add_option("--max-growth-kib", maxGrowthKib, "heap growth allowed, first to last sample");
    cli.add_option("--save-dir", saveDir, "an empty folder for the save and analytics files")
        ->required();
    CLI11_PARSE(cli, argc, argv);

    engine::Log::SetConsoleFallback(false);
    const std::filesystem::path dir = saveDir;
    std::filesystem::create_directories(dir);
    Vellmark::SaveManager::SaveManager::UseStore(dir / "save.json");
    Vellmark::Sdk::ConfigureFromSaveDir(dir);
    vellmark::GameAppSetup setup;
    const char* content = std::getenv("GAME_CONTENT_DIR");
    setup.content = content ? content : GAME_CONTENT_DIR;
    setup.autoplay = true;
    std::string error;
    auto app = vellmark::GameApp::Create(std::move(setup), &error);
    if (!app) {
        std::fprintf(stderr, "vellmark_soak: %s\n", error.c_str());
        return 1;
    }

    long firstHeap = -1, lastHeap = -1;
    const long maxFrames = static_cast<long>(levels) * 60 * 60;  // a minute a level at most
    int sampled = 0;
    for (long frame = 0;
         app->watch().levelsWon() < levels && frame < maxFrames && app->autoplayFailure().empty();
         ++frame) {
        app->Frame();
        int won = app->watch().levelsWon();
        if (won % sampleEvery != 0 || won == sampled) continue;
        sampled = won;
        lastHeap = HeapKib();
        if (firstHeap < 0) firstHeap = lastHeap;
        std::printf("level %5d: resident %7ld KiB, heap %7ld KiB\n", won, ResidentKib(), lastHeap);
        std::fflush(stdout);
    }
    const int won = app->watch().levelsWon();
    const int loaded = app->watch().levelsLoaded();
    const std::string stuck = app->autoplayFailure();
    app.reset();
    Vellmark::Sdk::PublisherSdk::I().Reset();  // closes the analytics file

    bool ok = true;
    auto check = [&ok](bool holds, const std::string& what) {
        std::printf("%s: %s\n", holds ? "ok" : "FAILED", what.c_str());
        ok = ok && holds;
    };
    check(stuck.empty(), stuck.empty() ? "the autoplay found a way on at every win" : stuck);
    check(won == levels, std::to_string(won) + " of " + std::to_string(levels) + " levels won");
    check(lastHeap - firstHeap <= maxGrowthKib,
          "heap grew " + std::to_string(lastHeap - firstHeap) +
              " KiB from the first sample (at most " + std::to_string(maxGrowthKib) + ")");
    int played =
        Vellmark::SaveManager::SaveManager::LoadValue<std::int32_t>("playedLevelCount", -1);
    check(played == won, "the save store's played-level count is " + std::to_string(played));
    // The interstitial countdown reports a level start and a completion at each expiry too,
    // numbered by its own stored counter.
    int interstitials =
        Vellmark::SaveManager::SaveManager::LoadValue<std::int32_t>(Keys::INTER_LEVEL_NO, 0);
    Reports reports = CountReports(dir / Vellmark::Sdk::ANALYTICS_FILE);
    check(reports.completed == won + interstitials,
          std::to_string(reports.completed) + " level completions in the analytics file for " +
              std::to_string(won) + " wins and " + std::to_string(interstitials) +
              " interstitials");
    check(reports.started == loaded + interstitials,
          std::to_string(reports.started) + " level starts for " + std::to_string(loaded) +
              " levels loaded and " + std::to_string(interstitials) + " interstitials");
    return ok ? 0 : 1;
}
