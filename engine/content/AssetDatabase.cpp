/*
 * Loads content files into shared assets. Load and LoadParsed both go through LoadChecked, which
 * answers from the cache or the known failures, refuses bad paths, cycles and deep nesting, and
 * only then has the file read and built. Loading recurses: a field that names another asset comes
 * back to Load through AssetReadContext, and loading_ is the stack of files open at that moment.
 * Failure is a null result, with errors appended to the caller's vector.
 */
#include "engine/content/AssetDatabase.h"

#include <algorithm>
#include <system_error>

#include "engine/content/ContentPath.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/Limits.h"
#include "engine/content/TemplateLoader.h"

namespace engine::content {
namespace {

// Configuration assets name other assets, never scene objects.
class AssetReadContext final : public ReadContext {
public:
    AssetReadContext(std::vector<Error>& errors, std::string file, AssetDatabase& db)
        : ReadContext(errors, std::move(file)), db_(db), errors_(errors) {}
    bool ResolveRef(const Json&, const RefRequest&, const std::string& pointer, Object*&) override {
        return Fail(pointer, "a configuration asset cannot refer to scene objects");
    }
    bool ResolveAsset(const std::string& path, const std::string& pointer,
                      std::shared_ptr<Asset>& out) override {
        // The nested load appends its own errors to the same vector, and the Fail below adds the
        // place that named the file. For a file already known to have failed, that second error is
        // the only one.
        out = db_.Load(path, errors_);
        if (!out) return Fail(pointer, "asset '" + path + "' could not be loaded");
        return true;
    }
    // Cheap: the file is there, what it holds is checked when it is loaded.
    bool CheckDeferredAsset(const std::string& path, const std::string& pointer) override {
        if (!ReadContext::CheckDeferredAsset(path, pointer)) return false;
        if (db_.IsLoaded(path)) return true;
        std::string why;
        std::optional<std::filesystem::path> file = db_.FileOf(path, why);
        if (!file) return Fail(pointer, why);
        std::error_code ec;
        // The error_code overload does not throw; a missing or unreachable file simply counts as
        // not regular.
        if (!std::filesystem::is_regular_file(*file, ec))
            return Fail(pointer, "'" + path + "' is not a file of the content folder");
        return true;
    }

private:
    AssetDatabase& db_;
    std::vector<Error>& errors_;
};

}  // namespace

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}

std::string AssetDatabase::Normalize(const std::string& path) {
    // Works on the text alone, so the file need not exist and links are not followed:
    // "a/../b.json" becomes "b.json".
    return std::filesystem::path(path).lexically_normal().generic_string();
}

bool AssetDatabase::IsContentPath(const std::string& path) {
    return ContentPathProblem(path).empty();
}

std::optional<std::filesystem::path> AssetDatabase::FileOf(const std::string& path,
                                                           std::string& why) const {
    // The path is judged as written, before Normalize can fold parts of it away.
    why = ContentPathProblem(path);
    if (!why.empty()) return std::nullopt;
    return ResolveBeneath(root_, Normalize(path), why);
}

std::unique_ptr<AssetDatabase> AssetDatabase::Fork() const {
    auto fork = std::make_unique<AssetDatabase>(root_);
    // Copies the map but shares the assets in it. Failures are not copied, so the fork tries those
    // files again.
    fork->cache_ = cache_;
    return fork;
}

bool AssetDatabase::Adopt(AssetDatabase& fork) {
    // Every entry is compared before the first is inserted, so a refusal leaves this cache as it
    // was. Entries held since the fork are the same pointers and pass. One released here in the
    // meantime is put back by the second loop.
    for (const auto& [key, asset] : fork.cache_) {
        auto it = cache_.find(key);
        if (it != cache_.end() && it->second != asset) return false;
    }
    for (const auto& [key, asset] : fork.cache_)
        cache_.emplace(key, asset);
    fileReads_ += fork.fileReads_;
    // Zeroed so that adopting the same fork again does not count its reads twice.
    fork.fileReads_ = 0;
    return true;
}

std::shared_ptr<Asset> AssetDatabase::Load(const std::string& path, std::vector<Error>& errors) {
    return LoadChecked(path, nullptr, errors);
}

std::shared_ptr<Asset> AssetDatabase::LoadParsed(const std::string& path, const Json& doc,
                                                 std::vector<Error>& errors) {
    return LoadChecked(path, &doc, errors);
}

std::shared_ptr<Asset> AssetDatabase::LoadChecked(const std::string& path, const Json* parsed,
                                                  std::vector<Error>& errors) {
    std::string key = Normalize(path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    // A known failure returns null without a new error. A refusal is not stored in failed_ under
    // the refused key, because a cycle or too deep a nesting depends on which files are open now.
    if (KnownToFail(key) || Refused(path, key, errors)) return nullptr;
    size_t depth = loading_.size();
    // If the count has grown after the load, some file beneath this one was refused for its depth.
    size_t refusalsBefore = nestingRefusals_;
    loading_.push_back(key);
    std::shared_ptr<Asset> asset = LoadFile(key, parsed, errors);
    loading_.pop_back();
    if (!asset) {
        // A file that failed only for lying too deep may still load from nearer the top.
        failed_[key] = nestingRefusals_ > refusalsBefore ? depth : 0;
        return nullptr;
    }
    asset->path_ = key;
    // Stored only once fully built, so a file that leads back to itself meets the cycle check and
    // not a half-filled asset.
    cache_[key] = asset;
    return asset;
}

bool AssetDatabase::KnownToFail(const std::string& key) const {
    auto it = failed_.find(key);
    // A file that failed at depth 5 through nesting is tried again at depth 4 or less, but not at
    // 5 or more. A stored 0 matches every depth.
    return it != failed_.end() && loading_.size() >= it->second;
}

bool AssetDatabase::Refused(const std::string& path, const std::string& key,
                            std::vector<Error>& errors) {
    // Reported in the file that names the path; its caller adds the place.
    const std::string& from = loading_.empty() ? key : loading_.back();
    if (std::string why; !FileOf(path, why)) {
        errors.push_back({from, "", why});
        return true;
    }
    // The chain starts at the earlier use of the key: with a, b and c open and c naming b, it
    // reads "b -> c -> b".
    if (auto it = std::find(loading_.begin(), loading_.end(), key); it != loading_.end()) {
        std::string chain;
        for (; it != loading_.end(); ++it)
            chain += *it + " -> ";
        errors.push_back({from, "", "reference cycle: " + chain + key});
        return true;
    }
    if (loading_.size() >= static_cast<size_t>(kMaxFileNesting)) {
        ++nestingRefusals_;
        errors.push_back({from, "",
                          "files name each other more than " + std::to_string(kMaxFileNesting) +
                              " deep, down to '" + key + "'"});
        return true;
    }
    return false;
}

bool AssetDatabase::ReadDocument(const std::string& path, Json& out, std::vector<Error>& errors) {
    std::string why;
    std::optional<std::filesystem::path> file = FileOf(path, why);
    if (!file) {
        // The refused path may hold control characters, so it goes into the error in printable
        // form.
        errors.push_back({PrintablePath(path), "", why});
        return false;
    }
    ++fileReads_;
    return ReadContentFile(*file, Normalize(path), out, errors);
}

std::shared_ptr<Asset> AssetDatabase::LoadFile(const std::string& path, const Json* parsed,
                                               std::vector<Error>& errors) {
    Json read;
    if (!parsed && !ReadDocument(path, read, errors)) return nullptr;
    // A document handed in by LoadParsed is used in place, without a copy or a read from disk.
    const Json& doc = parsed ? *parsed : read;
    std::string kind = DocumentKind(doc);
    if (kind != "template" && kind != "scene" && kind != "asset") {
        errors.push_back({path, "/kind",
                          kind.empty() ? "expected \"kind\": \"template\", \"scene\" or \"asset\""
                                       : "'" + kind + "' files are not assets"});
        return nullptr;
    }
    // The readers check each value's type before they take it; this is the net under them,
    // so that no value can end the program.
    try {
        if (kind == "asset") return LoadConfigAsset(doc, path, errors);
        TemplateKind as = kind == "scene" ? TemplateKind::Scene : TemplateKind::Template;
        return LoadTemplateDocument(doc, path, as, *this, errors);
    } catch (const nlohmann::json::exception& e) {
        errors.push_back({path, "", std::string("unreadable content: ") + e.what()});
        return nullptr;
    }
}

std::shared_ptr<Asset> AssetDatabase::LoadConfigAsset(const Json& doc, const std::string& path,
                                                      std::vector<Error>& errors) {
    if (!doc.contains("type") || !doc["type"].is_string()) {
        errors.push_back({path, "/type", "expected the asset's type name"});
        return nullptr;
    }
    std::string name = doc["type"].get<std::string>();
    const ClassType* type = TypeRegistry::Instance().Find(name);
    if (!type || type->kind != TypeKind::Asset || !type->makeAsset) {
        errors.push_back({path, "/type", "unknown asset type '" + name + "'"});
        return nullptr;
    }
    std::shared_ptr<Asset> asset = type->makeAsset();
    // The field readers write through an untyped pointer, so it has to come from the type's own
    // fromAsset and not straight from the base pointer.
    void* self = type->fromAsset(asset.get());
    AssetReadContext ctx(errors, path, *this);
    // The vector may already hold errors from other files, so failure is judged by growth, not by
    // being non-empty. The loop carries on after a bad field, so one load reports them all.
    size_t before = errors.size();
    for (const auto& [key, value] : doc.items()) {
        if (key == "kind" || key == "type") continue;
        const FieldInfo* field = type->FindField(key);
        std::string at = PointerJoin("", key);
        if (!field) {
            ctx.Fail(at, name + " has no field '" + key + "'");
            continue;
        }
        field->read(self, value, ctx, at);
    }
    return errors.size() > before ? nullptr : asset;
}

}  // namespace engine::content
