// LevelEntry: an entry of the level list, the path of a level-data file read when its level is
// used (played, read ahead, checked). Written as a shared asset is: {"asset": "levels/data/
// Level01.json"} or null.
//
// Reading the list checks only that each path is a content path: looking for every file would
// cost the game's start-up a file-system walk per listed level. A file that is missing or does
// not load is named when its level is reached, as a broken one is, and content_check names it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Codec.h"
#include "engine/content/Error.h"
#include "flow/GameLevelData.h"

namespace Vellmark::SO {

class LevelEntry {
public:
    LevelEntry() = default;
    // `path` in its normal form (AssetDatabase::Normalize).
    explicit LevelEntry(std::string path);

    const std::string& path() const { return path_; }
    explicit operator bool() const { return !path_.empty(); }
    bool operator==(const LevelEntry&) const = default;

    // Null for an empty entry, or with `errors` saying why the file does not load.
    std::shared_ptr<GameLevelData> Load(engine::content::AssetDatabase& assets,
                                        std::vector<engine::content::Error>& errors) const;

    // The entry a list's text names, or the problem with the path.
    static std::string Parse(const std::string& text, LevelEntry& out);

private:
    std::string path_;
};

}  // namespace Vellmark::SO

namespace engine::content {

template <>
struct Codec<Vellmark::SO::LevelEntry> {
    static bool Read(Vellmark::SO::LevelEntry& out, const Json& j, ReadContext& ctx,
                     const std::string& ptr) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string() || j.size() != 1)
            return ctx.Fail(ptr, "expected an asset {\"asset\": \"path\"} or null");
        std::string problem =
            Vellmark::SO::LevelEntry::Parse(j["asset"].get_ref<const std::string&>(), out);
        return problem.empty() || ctx.Fail(PointerJoin(ptr, "asset"), std::move(problem));
    }
    static Json Write(const Vellmark::SO::LevelEntry& v, WriteContext&) {
        if (!v) return nullptr;
        return Json{{"asset", v.path()}};
    }
};

}  // namespace engine::content
