/*
 * Turns the text of a level list entry into a stored path and later loads the level data from it.
 * Parse takes plain paths as they stand and puts the rest through the content path check and
 * Normalize.
 */
#include "flow/LevelEntry.h"

#include <string_view>
#include <utility>

#include "engine/content/ContentPath.h"

namespace Vellmark::SO {
namespace {

// A plain relative path of named parts ("levels/data/Level01.json"): already normal and inside
// the content folder, so a list of thousands skips the general checks' parsing.
bool IsPlain(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    size_t start = 0;
    // Runs one step past the end so that the last part is checked like the others. In "a//b" the
    // part that ends at i = 2 is empty, so the path is not plain.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') {
            // Without the cast, bytes above 0x7f would be negative where char is signed and fail
            // the < 0x20 test.
            const auto byte = static_cast<unsigned char>(path[i]);
            if (byte < 0x20 || byte == 0x7f || path[i] == '\\' || path[i] == ':') return false;
            continue;
        }
        std::string_view part = path.substr(start, i - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = i + 1;
    }
    return true;
}

}  // namespace

LevelEntry::LevelEntry(std::string path) : path_(std::move(path)) {}

std::shared_ptr<GameLevelData> LevelEntry::Load(engine::content::AssetDatabase& assets,
                                                std::vector<engine::content::Error>& errors) const {
    if (path_.empty()) return nullptr;
    return assets.Load<GameLevelData>(path_, errors);
}

std::string LevelEntry::Parse(const std::string& text, LevelEntry& out) {
    if (IsPlain(text)) {
        out = LevelEntry(text);
        return "";
    }
    std::string problem = engine::content::ContentPathProblem(text);
    // On a problem `out` keeps the value it had.
    if (problem.empty()) out = LevelEntry(engine::content::AssetDatabase::Normalize(text));
    return problem;
}

}  // namespace Vellmark::SO
