// AssetRef<T>: an asset a field names, loaded only when it is asked for rather than when the
// file naming it is read, so that a list of many levels does not read every level.
//
// It holds the path alone. A file checked on a worker against a fork of the asset database
// (SceneLoad.h) so keeps nothing of the fork: Load resolves through the database its caller
// hands it, the program's own (RuntimeAssets). Reading a configuration asset checks that the
// named file is there, so a missing file is still an error naming it when the list loads; in a
// scene or template only the path is checked. Whether the file parses, and holds a T, is
// reported when it is loaded. In a file it is written as a shared asset is:
// {"asset": "levels/Level01.json"} or null.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Codec.h"
#include "engine/content/Error.h"

namespace engine::content {

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(const std::string& path) : path_(AssetDatabase::Normalize(path)) {}

    const std::string& path() const { return path_; }
    explicit operator bool() const { return !path_.empty(); }
    bool operator==(const AssetRef&) const = default;

    // Null for an empty reference, or with `errors` saying why the file does not load.
    std::shared_ptr<T> Load(AssetDatabase& assets, std::vector<Error>& errors) const {
        if (path_.empty()) return nullptr;
        return assets.Load<T>(path_, errors);
    }
    bool IsLoaded(const AssetDatabase& assets) const {
        return !path_.empty() && assets.IsLoaded(path_);
    }

private:
    std::string path_;
};

template <class T>
struct Codec<AssetRef<T>> {
    static bool Read(AssetRef<T>& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string() || j.size() != 1)
            return ctx.Fail(ptr, "expected an asset {\"asset\": \"path\"} or null");
        const std::string& path = j["asset"].get_ref<const std::string&>();
        if (!ctx.CheckDeferredAsset(path, PointerJoin(ptr, "asset"))) return false;
        out = AssetRef<T>(path);
        return true;
    }
    static Json Write(const AssetRef<T>& v, WriteContext&) {
        if (!v) return nullptr;
        return Json{{"asset", v.path()}};
    }
};

}  // namespace engine::content
