// level_gen: generates levels the level checker proves, from parameters and a seed.
//
//   level_gen [--content DIR] --out levels/NAME.json [parameters]   one level
//   level_gen [--content DIR] --regenerate levels/NAME.json          same file again? (exit 1 if
//   not) level_gen [--content DIR] --ship COUNT                           the shipped list
//
// Parameters: --tiles N --layers N --lengths 2,3,4 --screws MIN-MAX --directions Left,Right
// --chain N --branching N --seed N. The tries are played in a scratch copy of the content
// folder; only the level that passes is written into DIR, and only beneath it (no "..", no
// symbolic link out). Every scratch folder of the run is removed on the way out, signals
// included (RunTempFolder.h).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/GameContentTypes.h"
#include "app/level_gen/RunTempFolder.h"
#include "app/level_gen/ShipList.h"
#include "engine/base/Log.h"
#include "engine/content/ContentPath.h"
#include "levelkit/ProvenLevel.h"
#include "levelkit/ScratchContent.h"

namespace fs = std::filesystem;

namespace {

// Both single-level modes pass this limit, and it lies above the tries per round in ShipList.cpp,
// so --regenerate does not give up sooner than the run that made the file.
constexpr int kMaxTries = 200;

// An empty text gives no parts, and a separator at the end adds none: "2,3," gives "2" and "3".
// Two separators in a row do give an empty part, which std::stoi then rejects in main.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);)
        parts.push_back(part);
    return parts;
}

// With a problem the text goes to stderr and the exit code is 2; null means help was asked for,
// which goes to stdout with code 0. Callers return the result straight from main.
int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "level_gen: %s\n", problem);
    std::fputs(
        "usage: level_gen [--content DIR] --out levels/NAME.json [--tiles N] [--layers N]\n"
        "                 [--lengths 2,3,4] [--screws MIN-MAX] [--directions Left,Right,Up,Down]\n"
        "                 [--chain N] [--branching N] [--seed N]\n"
        "       level_gen [--content DIR] --regenerate levels/NAME.json\n"
        "       level_gen [--content DIR] --ship COUNT\n",
        problem ? stderr : stdout);
    return problem ? 2 : 0;
}

// Reads in binary, because Regenerate compares the text byte for byte. When the file cannot be
// opened, text is left untouched.
bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The file `out` names beneath the content folder: a regular file or none yet. The tries write
// the same path in the scratch copy, so a path that leaves the folder is refused before them.
std::optional<fs::path> OutFile(const fs::path& content, const std::string& out,
                                const char* option) {
    // An empty reason means the name itself is acceptable; only then is it resolved against the
    // folder. Whichever step refuses, file stays empty and the reason is printed once at the end.
    std::string why = engine::content::ContentPathProblem(out);
    std::optional<fs::path> file;
    if (why.empty()) file = engine::content::ResolveBeneath(content, out, why);
    std::error_code ec;
    // symlink_status looks at the link itself while is_regular_file follows it, so a link that
    // leads nowhere counts as present and is refused. A name with nothing there passes, as a new
    // file is the usual case.
    if (file && fs::exists(fs::symlink_status(*file, ec)) && !fs::is_regular_file(*file, ec)) {
        why = "'" + out + "' is there and is not a regular file";
        file.reset();
    }
    if (!file) std::fprintf(stderr, "level_gen: %s: %s\n", option, why.c_str());
    return file;
}

// Returns 2 for a refused path, 1 when no level was found or the file could not be written, and 0
// on success. The target is opened only after a level has passed, so a failed search leaves an
// existing file as it was.
int GenerateOne(const fs::path& content, const std::string& out, const GeneratorParams& params) {
    std::optional<fs::path> file = OutFile(content, out, "--out");
    if (!file) return 2;
    ScratchContent scratch(content);
    std::string why;
    // The same relative path is used in the scratch copy, and the level is named after the file:
    // levels/Test.json makes "Test".
    std::optional<ProvenLevel> level = GenerateProvenLevel(
        params, scratch.root(), out, fs::path(out).stem().string(), kMaxTries, why);
    if (!level) {
        std::fprintf(stderr, "level_gen: no level in %d tries: %s\n", kMaxTries, why.c_str());
        return 1;
    }
    std::ofstream write(*file, std::ios::binary | std::ios::trunc);
    // The flush pushes out buffered bytes while the result can still be checked; a full disk
    // noticed only when the stream is destroyed would go unreported.
    if (!(write << level->text) || !write.flush()) {
        std::fprintf(stderr, "level_gen: %s: cannot write the file\n", out.c_str());
        return 1;
    }
    std::printf("%s\n  autoplay: won in %d taps (try %d)\n", FormatReport(level->report).c_str(),
                level->play.taps, level->tries);
    return 0;
}

// Makes the level anew from the parameters stored in the file and compares the two texts. It
// writes nothing into the content folder, so it can be run on shipped levels to see whether the
// generator still gives the same result.
int Regenerate(const fs::path& content, const std::string& path) {
    std::optional<fs::path> file = OutFile(content, path, "--regenerate");
    if (!file) return 2;
    std::string text;
    if (!ReadFile(*file, text)) {
        std::fprintf(stderr, "level_gen: %s: cannot read the file\n", path.c_str());
        return 1;
    }
    // With exceptions turned off a syntax error gives a discarded value. contains is false for
    // anything but an object, so a comment that is plain text ends here too.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("comment") || !doc["comment"].contains("params")) {
        std::fprintf(stderr, "level_gen: %s: no generator parameters in its comment\n",
                     path.c_str());
        return 1;
    }
    std::string error;
    GeneratorParams params = GeneratorParams::FromJson(doc["comment"]["params"], error);
    if (!error.empty()) {
        std::fprintf(stderr, "level_gen: %s: /comment/params: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    // The name is read from the level and not from its file name, since it goes into the
    // generation and a different one could change the text.
    std::string name = doc["objects"][0].value("name", "");
    ScratchContent scratch(content);
    std::string why;
    std::optional<ProvenLevel> level =
        GenerateProvenLevel(params, scratch.root(), path, name, kMaxTries, why);
    // The match must be exact, so a hand edit shows up here just as a change in the generator
    // does. The reason is printed only when no level came out at all; otherwise why has nothing to
    // tell.
    if (!level || level->text != text) {
        std::fprintf(stderr, "level_gen: %s: its parameters make a different level%s%s\n",
                     path.c_str(), level ? "" : ": ", level ? "" : why.c_str());
        return 1;
    }
    std::printf("%s: the same level again\n", path.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content = GAME_CONTENT_DIR;
    GeneratorParams params;
    std::string out, regenerate;
    int ship = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Help is tested before the next check because it is the one option without a value.
        if (arg == "--help") return Usage(nullptr);
        if (i + 1 >= argc) return Usage(("missing the value of " + arg).c_str());
        std::string value = argv[++i];
        // std::stoi and std::stoul throw on text without a number and on one out of range, and
        // at(0) throws on an empty --screws value. The one handler below turns them all into a
        // usage error.
        try {
            if (arg == "--content")
                content = value;
            else if (arg == "--out")
                out = value;
            else if (arg == "--regenerate")
                regenerate = value;
            else if (arg == "--ship")
                ship = std::stoi(value);
            else if (arg == "--tiles")
                params.tiles = std::stoi(value);
            else if (arg == "--layers")
                params.layers = std::stoi(value);
            else if (arg == "--chain")
                params.chainDepth = std::stoi(value);
            else if (arg == "--branching")
                params.branching = std::stoi(value);
            else if (arg == "--seed")
                params.seed = static_cast<uint32_t>(std::stoul(value));
            else if (arg == "--directions")
                params.directions = Split(value, ',');
            else if (arg == "--lengths") {
                // The given lengths replace the defaults instead of adding to them.
                params.lengths.clear();
                for (const std::string& l : Split(value, ','))
                    params.lengths.push_back(std::stoi(l));
            } else if (arg == "--screws") {
                // "1-3" sets the minimum to 1 and the maximum to 3; a single "2" sets both to 2.
                std::vector<std::string> range = Split(value, '-');
                params.screwsMin = std::stoi(range.at(0));
                params.screwsMax = std::stoi(range.size() > 1 ? range[1] : range[0]);
            } else {
                return Usage(("unknown option " + arg).c_str());
            }
        } catch (const std::exception&) {
            return Usage(("not a number list for " + arg + ": " + value).c_str());
        }
    }
    // The parameters are checked once all options are read, since their order on the command line
    // is free and a rule may concern several of them.
    if (std::string problem = params.Problem(); !problem.empty()) return Usage(problem.c_str());
    // Each mode given adds one and the sum must be exactly 1, so none and two are both refused. A
    // --ship count of zero or less counts as not given.
    if ((out.empty() ? 0 : 1) + (regenerate.empty() ? 0 : 1) + (ship > 0 ? 1 : 0) != 1)
        return Usage("give one of --out, --regenerate or --ship");
    // Made once the arguments are accepted, so a usage error creates no folder. It must be a local
    // of main that outlives the calls below: their scratch copies are gone before its destructor
    // removes the folder.
    RunTempFolder temp;
    engine::Log::SetConsoleFallback(false);
    RegisterGameContentTypes();
    if (!regenerate.empty()) return Regenerate(content, regenerate);
    if (ship > 0) return ShipLevels(content, ship);
    return GenerateOne(content, out, params);
}
