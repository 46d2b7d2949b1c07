#include "engine/content/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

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
        out = db_.Load(path, errors_);
        if (!out) return Fail(pointer, "asset '" + path + "' could not be loaded");
        return true;
    }

private:
    AssetDatabase& db_;
    std::vector<Error>& errors_;
};

std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's message carries its own prefix and position; keep the reason only.
std::string ParseReason(const std::string& what) {
    size_t at = what.rfind(": ");
    return at == std::string::npos ? what : what.substr(at + 2);
}

}  // namespace

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}

std::string AssetDatabase::Normalize(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

std::shared_ptr<Asset> AssetDatabase::Load(const std::string& path, std::vector<Error>& errors) {
    std::string key = Normalize(path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        std::string chain;
        for (auto it = std::find(loading_.begin(), loading_.end(), key); it != loading_.end(); ++it)
            chain += *it + " -> ";
        errors.push_back({loading_.back(), "", "reference cycle: " + chain + key});
        return nullptr;
    }
    loading_.push_back(key);
    std::shared_ptr<Asset> asset = LoadFile(key, errors);
    loading_.pop_back();
    if (!asset) return nullptr;
    asset->path_ = key;
    cache_[key] = asset;
    return asset;
}

bool AssetDatabase::ReadDocument(const std::string& path, Json& out, std::vector<Error>& errors) {
    std::ifstream in(root_ / path, std::ios::binary);
    if (!in) {
        errors.push_back({path, "", "no such file in the content folder"});
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    ++fileReads_;
    try {
        out = Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        errors.push_back({path, LineAndColumn(text, e.byte), ParseReason(e.what())});
        return false;
    }
    return true;
}

std::shared_ptr<Asset> AssetDatabase::LoadFile(const std::string& path,
                                               std::vector<Error>& errors) {
    Json doc;
    if (!ReadDocument(path, doc, errors)) return nullptr;
    if (!doc.is_object() || !doc.contains("kind") || !doc["kind"].is_string()) {
        errors.push_back(
            {path, "/kind", "expected \"kind\": \"template\", \"scene\" or \"asset\""});
        return nullptr;
    }
    std::string kind = doc["kind"].get<std::string>();
    if (kind == "template")
        return LoadTemplateDocument(doc, path, TemplateKind::Template, *this, errors);
    if (kind == "scene") return LoadTemplateDocument(doc, path, TemplateKind::Scene, *this, errors);
    if (kind == "asset") return LoadConfigAsset(doc, path, errors);
    errors.push_back({path, "/kind", "'" + kind + "' files are not assets"});
    return nullptr;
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
    void* self = type->fromAsset(asset.get());
    AssetReadContext ctx(errors, path, *this);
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
