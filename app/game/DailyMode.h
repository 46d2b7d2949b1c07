// DailyMode: the program's --make-daily mode, the same on the desktop and in the browser.
//
//   vellmark --make-daily YYYY-MM-DD --out FILE [--content DIR]
//
// Makes the date's proven daily board (levelkit/DailyBoard.h) and writes its level file to
// FILE. The game starts this mode as a process of its own (a child process on the desktop, a
// Web Worker running a second instance of the wasm in the browser), because the analysis
// runs the game scene in a runtime of its own, and the runtime and the game's singletons are
// one per process. No window, no GL, no save folder: the tries run in a scratch copy of the
// content, removed afterwards.
//
// Output, for the game to read: a line "daily progress TRIES MAXTRIES" on stdout as each try
// starts (flushed), then "daily done FILE" and exit code 0; "daily failed: WHY" on stderr and
// exit code 1 when no board could be made or written; exit code 2, with the problem on
// stderr, for a command line that makes no sense.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vellmark {

constexpr int kDailyFailedExit = 1;
constexpr int kDailyUsageExit = 2;

// Whether `args` (without the program name) ask for this mode.
bool WantsMakeDaily(const std::vector<std::string>& args);

// Runs the mode; returns the exit code.
int RunMakeDaily(const std::vector<std::string>& args, const std::filesystem::path& defaultContent);

}  // namespace vellmark
