// ProvenLevel: the level generator's loop. Lays out boards from the parameters, one try
// after another from the seed, and keeps the first the level checker proves: it loads, has
// no fault or warning, clears, meets the wanted chain depth and branching, and the game's
// autoplay wins it through the real input path. The same parameters give the same level.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "levelkit/GeneratorParams.h"
#include "levelkit/LevelAnalysis.h"

struct ProvenLevel {
    std::string text;  // the level file
    LevelReport report;
    AutoplayResult play;
    int tries = 0;
};

// `scratchContent` is a content folder the tries may be written into (a copy, never the
// shipped one); each try is written to `levelPath` there. Nothing when no try in `maxTries`
// passes; `why` then holds the last try's reason. `progress` hears each try as it starts.
std::optional<ProvenLevel> GenerateProvenLevel(
    const GeneratorParams& params, const std::filesystem::path& scratchContent,
    const std::string& levelPath, const std::string& levelName, int maxTries, std::string& why,
    const std::function<void(int tries, int maxTries)>& progress = {});

// Why a report is not good enough to ship, or empty when it is.
std::string ShipProblem(const LevelReport& report);
