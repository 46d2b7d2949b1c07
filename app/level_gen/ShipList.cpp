/*
 * Fills a list of places with hand-made and generated levels and writes it into the content
 * folder. ShipLevels measures the hand-made levels and seats them first, then walks the free
 * places in order and has FitLevel search for a level for each. Candidates are built in a scratch
 * copy; one that fits is written to the real folder at once, but the list itself comes last and
 * only if no place failed. The tile count carries over from place to place, so each search starts
 * where the one before it stopped.
 */
#include "app/level_gen/ShipList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "flow/LevelConfig.h"
#include "levelkit/Difficulty.h"
#include "levelkit/ProvenLevel.h"
#include "levelkit/ScratchContent.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeptFirst = 2;       // the teaching levels stay where they are
constexpr int kRounds = 60;         // parameter changes per place before giving up
constexpr int kTriesPerRound = 40;  // layouts per parameter set
constexpr int kLoopFrom = 51;       // past the learning stretch, right after a peak
constexpr double kFit = 0.5;        // a generated level keeps within half the tolerance

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The list's levels that no generator made, in list order.
std::vector<std::string> HandMade(const fs::path& content) {
    engine::content::AssetDatabase assets(content);
    std::vector<engine::content::Error> errors;
    std::vector<std::string> hand;
    // Generated levels are told apart by their "comment" key, where their parameters are kept. The
    // text is searched whole, so a hand-made level must not hold that quoted word at any depth, or
    // it drops out of the list.
    for (const std::string& path : Vellmark::SO::LevelConfig::Paths(assets, errors))
        if (Slurp(content / path).find("\"comment\"") == std::string::npos) hand.push_back(path);
    for (const auto& e : errors)
        std::fprintf(stderr, "%s\n", e.ToString().c_str());
    return hand;
}

// Board shape for a target: more layers, longer planks and more screws as levels get harder.
GeneratorParams ShapeFor(double target, int tiles, uint32_t seed) {
    GeneratorParams p;
    p.tiles = tiles;
    // The thresholds of layers, lengths and screws are staggered so that the shape grows one part
    // at a time. A target of 8 gives two layers, lengths 2 to 4 and one or two screws a plank; a
    // target of 10 differs only in its third layer.
    p.layers = target < 5 ? 1 : target < 9 ? 2 : 3;
    p.lengths = target < 6    ? std::vector<int>{2, 3}
                : target < 12 ? std::vector<int>{2, 3, 4}
                : target < 20 ? std::vector<int>{2, 3, 4, 5}
                              : std::vector<int>{3, 4, 5};
    // The hardest boards are full: more screws a plank is where their extra taps come from.
    p.screwsMin = target < 20 ? 1 : 2;
    p.screwsMax = target < 12 ? 2 : 3;
    p.seed = seed;
    return p;
}

struct Placed {
    std::string path;  // the level template
    double difficulty = 0;
};

// A generated level near the target, or nothing. Steps the tile count towards the target.
std::optional<ProvenLevel> FitLevel(const fs::path& scratch, int levelNo, const std::string& path,
                                    const std::string& name, int& tiles) {
    double target = DifficultyCurve::Target(levelNo);
    // With a tolerance of 2 a level within 1 of the target is taken at once.
    double within = kFit * DifficultyCurve::Tolerance(target);
    std::optional<ProvenLevel> closest;  // on the curve, if not as close as wished
    for (int round = 0; round < kRounds; ++round) {
        // The seed depends only on the place and the round: place 7, round 3 gives 7003. As
        // kRounds is below 1000, neighbouring places do not share seeds.
        GeneratorParams params = ShapeFor(target, tiles, 1000u * levelNo + round);
        std::string why;
        std::optional<ProvenLevel> level =
            GenerateProvenLevel(params, scratch, path, name, kTriesPerRound, why);
        if (!level) {
            // No layout could be proven at this size, so the next round tries one tile fewer, down
            // to two.
            tiles = std::max(2, tiles - 1);
            continue;
        }
        double d = level->report.difficulty.Score();
        if (std::abs(d - target) <= within) return level;
        // Not close enough to stop, but still on the curve: the nearest such level is kept in case
        // no later round does better.
        if (DifficultyCurve::OnCurve(levelNo, d) &&
            (!closest ||
             std::abs(d - target) < std::abs(closest->report.difficulty.Score() - target)))
            closest = level;
        // A miss of more than three times the wished distance moves two tiles, a smaller one moves
        // one. With within at 1, a miss of 3.5 steps by two and a miss of 2 by one.
        int step = std::abs(d - target) > 3 * within ? 2 : 1;
        tiles = std::clamp(tiles + (d < target ? step : -step), 2, 60);
    }
    return closest;
}

void WriteList(const fs::path& content, const std::vector<Placed>& list) {
    // A list shorter than kLoopFrom loops from its last level, since the number must name a level
    // that exists: 20 levels give 20.
    std::string text =
        "{\n  \"kind\": \"asset\",\n  \"type\": \"LevelConfig\",\n  \"levelNoToLoopFrom\": " +
        std::to_string(std::min<int>(kLoopFrom, static_cast<int>(list.size()))) +
        ",\n  \"LevelSOList\": [\n";
    for (size_t i = 0; i < list.size(); ++i) {
        // The list names data files, not templates: levels/Gen007.json becomes
        // levels/data/Gen007.json. ShipLevels writes data only for generated levels, so a
        // hand-made level's data file must already exist under this name.
        std::string data = "levels/data/" + fs::path(list[i].path).filename().string();
        text += "    {\"asset\": \"" + data + "\"}" + (i + 1 < list.size() ? ",\n" : "\n");
    }
    text += "  ]\n}\n";
    std::ofstream(content / "levels/levels.json", std::ios::binary | std::ios::trunc) << text;
}

// Writes the small data asset that the list refers to and that points on to the level template.
// Both files share a file name, so the template's path is enough to find it.
void WriteData(const fs::path& content, const std::string& levelPath) {
    std::string data = "levels/data/" + fs::path(levelPath).filename().string();
    std::ofstream(content / data, std::ios::binary | std::ios::trunc)
        << "{\"kind\": \"asset\", \"type\": \"GameLevelData\", \"levelTemplate\": {\"asset\": \""
        << levelPath << "\"}}\n";
}

}  // namespace

int ShipLevels(const fs::path& content, int count) {
    std::vector<std::string> hand = HandMade(content);
    // With no more hand-made levels than places, the search below finds a free place for each one,
    // so best cannot stay at -1.
    if (hand.empty() || static_cast<int>(hand.size()) > count) {
        std::fprintf(stderr, "level_gen: the list's hand-made levels do not fit %d places\n",
                     count);
        return 1;
    }
    ScratchContent scratch(content);
    std::vector<Placed> list(count);
    std::vector<bool> taken(count, false);
    for (size_t k = 0; k < hand.size(); ++k) {
        LevelReport report = AnalyzeLevel(scratch.root(), hand[k]);
        double d = report.difficulty.Score();
        int best = -1;
        if (static_cast<int>(k) < kKeptFirst) {
            best = static_cast<int>(k);
        } else {
            // Takes the free place whose target is nearest the measured difficulty. The compare is
            // strict, so a tie goes to the earlier place; s counts from 0 while the curve counts
            // levels from 1, hence s + 1.
            for (int s = kKeptFirst; s < count; ++s)
                if (!taken[s] && (best < 0 || std::abs(DifficultyCurve::Target(s + 1) - d) <
                                                  std::abs(DifficultyCurve::Target(best + 1) - d)))
                    best = s;
        }
        taken[best] = true;
        list[best] = {hand[k], d};
        std::printf("%s: difficulty %.2f, place %d (target %.2f)\n", hand[k].c_str(), d, best + 1,
                    DifficultyCurve::Target(best + 1));
    }
    int failed = 0, tiles = 4;
    for (int s = 0; s < count; ++s) {
        if (taken[s]) continue;
        char name[16];
        // The number is the place in the list, padded to three digits: place 7 becomes Gen007.
        // Places held by hand-made levels leave gaps in the numbering.
        std::snprintf(name, sizeof name, "Gen%03d", s + 1);
        std::string path = std::string("levels/") + name + ".json";
        std::optional<ProvenLevel> level = FitLevel(scratch.root(), s + 1, path, name, tiles);
        if (!level) {
            std::fprintf(stderr, "level_gen: no level near the target of place %d\n", s + 1);
            ++failed;
            // The walk goes on after a failure, so one run reports every place that could not be
            // filled.
            continue;
        }
        std::ofstream(content / path, std::ios::binary | std::ios::trunc) << level->text;
        WriteData(content, path);
        list[s] = {path, level->report.difficulty.Score()};
        std::printf("%s: difficulty %.2f (target %.2f), %d tiles, %d screws\n", path.c_str(),
                    list[s].difficulty, DifficultyCurve::Target(s + 1), level->report.tiles,
                    level->report.screws);
        std::fflush(stdout);
    }
    // A failed place has an empty path in the list, so levels.json is left as it was. The level
    // files already made stay in the content folder.
    if (failed > 0) return 1;
    WriteList(content, list);
    return 0;
}
