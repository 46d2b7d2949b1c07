// LevelAnalysis: what a level's real objects make of it once they have settled, and a
// player that clears it through the real input path.
//
// AnalyzeLevel instantiates the level, runs its first frames (ray checks, contact windows),
// reads the pins and blockers the screws and tiles found, and works out whether the board
// can be cleared (puzzle/BoardSolver), and measures its difficulty. Screws and tiles answer
// "free?" themselves, the same answer a tap gets.
//
// AutoplayLevel plays the level with the game's own autoplay. Both need the game's content
// types registered first (RegisterGameContentTypes). Given an AnalysisContent, calls one
// after another read and check the content's shared files (the game scene, the level list)
// once: a run over many levels then costs as many times one level, not the square.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "levelkit/Difficulty.h"

namespace engine::content {
class AssetDatabase;
}

struct LevelReport {
    std::string path;
    int screws = 0;
    int tiles = 0;
    bool clearable = false;
    int longestChain = 0;               // tiles in the longest line of "must leave before"
    int widestFan = 0;                  // most tiles one tile holds up (as blocker or cover)
    DifficultyTerms difficulty;         // Score() is the level's measure (levelkit/Difficulty.h)
    std::vector<std::string> faults;    // make the level unwinnable
    std::vector<std::string> warnings;  // worth a look, harmless
    std::vector<std::string> errors;    // the level did not load
};

struct AutoplayResult {
    bool won = false;
    int taps = 0;
    int completions = 0;         // level-completed calls that took effect
    double completionDelay = 0;  // real seconds from the last tile's removal to completion
    int longestCascade = 0;      // most tiles freed by one tap (a chain of removals)
    std::string failure;         // why it stopped, when it did not win
};

// The files of a content folder as a run of analyses reads them. A level's own template is
// read afresh by each call (a generator may rewrite it between two).
class AnalysisContent {
public:
    explicit AnalysisContent(const std::filesystem::path& contentRoot);
    ~AnalysisContent();
    engine::content::AssetDatabase& assets() { return *assets_; }

private:
    std::unique_ptr<engine::content::AssetDatabase> assets_;
};

// Each call runs in a fresh runtime of its own.
LevelReport AnalyzeLevel(AnalysisContent& content, const std::string& path);
AutoplayResult AutoplayLevel(AnalysisContent& content, const std::string& path,
                             float timeoutSeconds = 120.0f);
// As above, on content read for this call alone.
LevelReport AnalyzeLevel(const std::filesystem::path& contentRoot, const std::string& path);
AutoplayResult AutoplayLevel(const std::filesystem::path& contentRoot, const std::string& path,
                             float timeoutSeconds = 120.0f);

std::string FormatReport(const LevelReport& report);
