// level_check: loads every shipped level through the real game objects and reports, per
// level, its screws and tiles, whether the board can be cleared, its longest chain of
// dependencies and the faults that make it unwinnable. Exits 1 if any level is unwinnable
// or does not load.
//
//   level_check [--content DIR] [--autoplay] [level paths...]
#include <cstdio>
#include <string>
#include <vector>

#include "app/game/GameContentTypes.h"
#include "devtools/LevelAnalysis.h"
#include "engine/base/Log.h"
#include "flow/LevelConfig.h"

int main(int argc, char** argv) {
    std::filesystem::path content = GAME_CONTENT_DIR;
    bool autoplay = false;
    std::vector<std::string> levels;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (arg == "--autoplay") {
            autoplay = true;
        } else if (arg == "--help") {
            std::puts("usage: level_check [--content DIR] [--autoplay] [level paths...]");
            return 0;
        } else {
            levels.push_back(arg);
        }
    }
    engine::Log::SetConsoleFallback(false);  // the game's own log lines would drown the report
    RegisterGameContentTypes();
    if (levels.empty()) {
        engine::content::AssetDatabase assets(content);
        std::vector<engine::content::Error> errors;
        levels = Vellmark::SO::LevelConfig::Paths(assets, errors);
        for (const auto& e : errors)
            std::fprintf(stderr, "%s\n", e.ToString().c_str());
        if (!errors.empty()) return 1;
    }
    int bad = 0;
    for (const std::string& path : levels) {
        LevelReport report = AnalyzeLevel(content, path);
        std::printf("%s\n", FormatReport(report).c_str());
        bool ok = report.errors.empty() && report.faults.empty() && report.clearable;
        if (ok && autoplay) {
            AutoplayResult play = AutoplayLevel(content, path);
            std::printf(
                "  autoplay: %s in %d taps, longest cascade %d, completed %d time(s) %.3f s after "
                "the last removal\n",
                play.won ? "won" : "LOST", play.taps, play.longestCascade, play.completions,
                play.completionDelay);
            ok = play.won && play.completions == 1;
        }
        bad += ok ? 0 : 1;
    }
    std::printf("%zu levels, %d unwinnable or broken\n", levels.size(), bad);
    return bad == 0 ? 0 : 1;
}
