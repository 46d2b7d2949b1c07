// level_check: loads every shipped level through the real game objects and reports, per
// level, its screws and tiles, whether the board can be cleared, its longest chain of
// dependencies, its difficulty and the faults that make it unwinnable. Over the level list
// it also holds each level to the difficulty curve. Exits 1 if any level is unwinnable, does
// not load or lies off the curve.
//
//   level_check [--content DIR] [--autoplay] [--shard I/N] [--plot FILE.svg] [level paths...]
//
// --shard I/N checks the list's levels I, I+N, I+2N... (I from 1), so CI can split the list
// over processes; --plot draws the list's difficulty against the curve.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game/GameContentTypes.h"
#include "app/level_check/CurvePlot.h"
#include "engine/base/Log.h"
#include "flow/LevelConfig.h"
#include "levelkit/LevelAnalysis.h"

namespace {

struct Options {
    std::filesystem::path content = GAME_CONTENT_DIR;
    bool autoplay = false;
    int shard = 1, shards = 1;
    std::string plot;
    std::vector<std::string> levels;
};

int Usage(const char* problem) {
    std::fprintf(problem ? stderr : stdout,
                 "%s%susage: level_check [--content DIR] [--autoplay] [--shard I/N] "
                 "[--plot FILE.svg] [level paths...]\n",
                 problem ? problem : "", problem ? "\n" : "");
    return problem ? 2 : 0;
}

// 0 when read, else the exit code.
int Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--content" && hasValue) {
            o.content = argv[++i];
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--plot" && hasValue) {
            o.plot = argv[++i];
        } else if (arg == "--shard" && hasValue) {
            if (std::sscanf(argv[++i], "%d/%d", &o.shard, &o.shards) != 2 || o.shards < 1 ||
                o.shard < 1 || o.shard > o.shards)
                return Usage("level_check: --shard takes I/N with 1 <= I <= N");
        } else if (arg == "--help") {
            return Usage(nullptr) - 1;
        } else {
            o.levels.push_back(arg);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (int code = Parse(argc, argv, o)) return code < 0 ? 0 : code;
    engine::Log::SetConsoleFallback(false);  // the game's own log lines would drown the report
    RegisterGameContentTypes();
    bool fromList = o.levels.empty();
    AnalysisContent content(o.content);  // the game scene and the level list, read once
    if (fromList) {
        std::vector<engine::content::Error> errors;
        o.levels = Vellmark::SO::LevelConfig::Paths(content.assets(), errors);
        for (const auto& e : errors)
            std::fprintf(stderr, "%s\n", e.ToString().c_str());
        if (!errors.empty()) return 1;
    }
    int bad = 0, checked = 0;
    std::vector<double> measured;
    for (size_t n = 0; n < o.levels.size(); ++n) {
        if (static_cast<int>(n % o.shards) != o.shard - 1) continue;
        const std::string& path = o.levels[n];
        ++checked;
        LevelReport report = AnalyzeLevel(content, path);
        std::printf("%s\n", FormatReport(report).c_str());
        bool ok = report.errors.empty() && report.faults.empty() && report.clearable;
        double difficulty = report.difficulty.Score();
        measured.push_back(difficulty);
        if (fromList) {
            int levelNo = static_cast<int>(n) + 1;
            double target = DifficultyCurve::Target(levelNo);
            bool onCurve = DifficultyCurve::OnCurve(levelNo, difficulty);
            std::printf("  level %d: target %.2f within %.2f: %s\n", levelNo, target,
                        DifficultyCurve::Tolerance(target),
                        onCurve ? "on the curve" : "OFF THE CURVE");
            ok = ok && onCurve;
        }
        if (ok && o.autoplay) {
            AutoplayResult play = AutoplayLevel(content, path);
            std::printf(
                "  autoplay: %s in %d taps, longest cascade %d, completed %d time(s) %.3f s after "
                "the last removal\n",
                play.won ? "won" : "LOST", play.taps, play.longestCascade, play.completions,
                play.completionDelay);
            if (!play.failure.empty()) std::printf("  autoplay: %s\n", play.failure.c_str());
            ok = play.won && play.completions == 1;
        }
        bad += ok ? 0 : 1;
    }
    if (!o.plot.empty()) {
        if (!fromList || o.shards != 1) return Usage("level_check: --plot needs the whole list");
        if (!WriteCurvePlot(o.plot, measured)) {
            std::fprintf(stderr, "level_check: cannot write %s\n", o.plot.c_str());
            return 1;
        }
    }
    std::printf("%d levels, %d unwinnable, broken or off the curve\n", checked, bad);
    return bad == 0 ? 0 : 1;
}
