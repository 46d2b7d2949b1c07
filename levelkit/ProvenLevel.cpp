/*
 * Draws layouts one after another from a single random stream and returns the first that passes.
 * Each try is written to disk and analysed, and only a board that passes the analysis and fits the
 * wished chain and fan is played. `why` is set anew by each try, so the last try's reason is what
 * remains when the loop runs out.
 */
#include "levelkit/ProvenLevel.h"

#include <cstdlib>
#include <fstream>

#include "levelkit/BoardLayout.h"

namespace {

// A wish of 0 accepts any value; a wish of 4 accepts 3, 4 and 5.
bool Near(int value, int wanted) {
    return wanted == 0 || std::abs(value - wanted) <= 1;
}

}  // namespace

std::string ShipProblem(const LevelReport& report) {
    // Load errors come first: such a report also has `clearable` false and would otherwise be
    // described as a board that cannot be cleared.
    if (!report.errors.empty()) return "does not load: " + report.errors.front();
    if (!report.faults.empty()) return "fault: " + report.faults.front();
    if (!report.warnings.empty()) return "warning: " + report.warnings.front();
    if (!report.clearable) return "cannot be cleared";
    return "";
}

std::optional<ProvenLevel> GenerateProvenLevel(const GeneratorParams& params,
                                               const std::filesystem::path& scratchContent,
                                               const std::string& levelPath,
                                               const std::string& levelName, int maxTries,
                                               std::string& why,
                                               const std::function<void(int, int)>& progress) {
    why = params.Problem();
    if (!why.empty()) return std::nullopt;
    // Seeded once, outside the loop, so each try draws on from where the last stopped. Seeding
    // inside would lay the same board every time.
    std::mt19937 rng(params.seed);
    for (int t = 1; t <= maxTries; ++t) {
        if (progress) progress(t, maxTries);
        std::optional<BoardLayout> layout = LayBoard(params, rng);
        if (!layout) {
            why = "the planks did not fit on the board";
            continue;
        }
        ProvenLevel level;
        level.tries = t;
        level.text = WriteLevel(*layout, params, levelName);
        // The temporary stream closes at the end of this statement, so the file is complete when
        // AnalyzeLevel opens it. Binary mode keeps its bytes equal to `level.text`.
        std::ofstream(scratchContent / levelPath, std::ios::binary | std::ios::trunc) << level.text;
        level.report = AnalyzeLevel(scratchContent, levelPath);
        why = ShipProblem(level.report);
        if (why.empty() && !Near(level.report.longestChain, params.chainDepth))
            why = "longest chain " + std::to_string(level.report.longestChain);
        if (why.empty() && !Near(level.report.widestFan, params.branching))
            why = "widest fan " + std::to_string(level.report.widestFan);
        if (!why.empty()) continue;
        level.play = AutoplayLevel(scratchContent, levelPath);
        // Winning is not enough: a level that completes twice is turned away too.
        if (!level.play.won || level.play.completions != 1) {
            why = "autoplay: " +
                  (level.play.won ? std::string("completed more than once") : level.play.failure);
            continue;
        }
        return level;
    }
    return std::nullopt;
}
