// AssetDatabase: loads content files by path (relative to the content root), each once.
//
// A file names its kind: "template" and "scene" files become Templates, "asset" files
// become configuration assets of the registered type they name. Every holder of a path gets
// the same shared object, so a value written into a loaded asset at run time is seen by all.
// A file that fails to load is not kept; its errors name the file and the place in it, and
// they are reported once: asking for it again (until Clear) gives null without reading it
// (so a broken template named twice at each of many levels costs one read, not millions).
//
// Paths stay inside the content root: an absolute path, one that climbs out with ".." or
// through a symbolic link, or one with a control character is an error (ContentPath.h), and so
// is a file that is not a regular file or is too large (Limits.h).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Codec.h"
#include "engine/content/Error.h"
#include "engine/content/Template.h"

namespace engine::content {

class AssetDatabase {
public:
    explicit AssetDatabase(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    std::shared_ptr<Asset> Load(const std::string& path, std::vector<Error>& errors);
    template <class T>
    std::shared_ptr<T> Load(const std::string& path, std::vector<Error>& errors) {
        std::shared_ptr<Asset> asset = Load(path, errors);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) {
            const Asset& found = *asset;
            errors.push_back(
                {Normalize(path), "",
                 "is a " + TypeLabel(typeid(found)) + ", not a " + TypeLabel(typeid(T))});
        }
        return typed;
    }
    // Logs the errors and returns null when the file does not load.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        std::vector<Error> errors;
        std::shared_ptr<T> asset = Load<T>(path, errors);
        LogErrors(errors);
        return asset;
    }

    // As Load, for a file whose document was already read (ReadContentFile), e.g. by a
    // worker thread; the document is taken as the file's content.
    std::shared_ptr<Asset> LoadParsed(const std::string& path, const nlohmann::ordered_json& doc,
                                      std::vector<Error>& errors);

    // Parses a file of the content folder; false with an error when it is missing or broken.
    bool ReadDocument(const std::string& path, nlohmann::ordered_json& out,
                      std::vector<Error>& errors);

    bool IsLoaded(const std::string& path) const { return cache_.count(Normalize(path)) > 0; }
    // Forgets a loaded file, for files too many to keep at once: its holders keep the object,
    // and the next Load reads the file again into a new one.
    void Release(const std::string& path) { cache_.erase(Normalize(path)); }

    // For checking files on another thread: a database of the same root that starts with
    // what this one holds (shared, and only read there). Nothing else may use the fork's
    // files meanwhile; the fork itself belongs to that thread until Adopt.
    std::unique_ptr<AssetDatabase> Fork() const;
    // Takes in what a fork loaded. When this one has meanwhile loaded a path the fork loaded
    // too, it takes nothing and returns false: one path, one shared object.
    bool Adopt(AssetDatabase& fork);
    size_t fileReads() const { return fileReads_; }
    void Clear() {
        cache_.clear();
        failed_.clear();
    }

    // "a/./b.json" and "a//b.json" name "a/b.json".
    static std::string Normalize(const std::string& path);
    // Relative and not climbing out of the root: "a/../b.json" is one, "../b.json" is not.
    static bool IsContentPath(const std::string& path);
    // The file on disk a content path names, links followed beneath the root; nullopt with
    // `why` for a path that may not be read.
    std::optional<std::filesystem::path> FileOf(const std::string& path, std::string& why) const;

private:
    bool KnownToFail(const std::string& key) const;
    bool Refused(const std::string& path, const std::string& key, std::vector<Error>& errors);
    std::shared_ptr<Asset> LoadFile(const std::string& path, const nlohmann::ordered_json* parsed,
                                    std::vector<Error>& errors);
    std::shared_ptr<Asset> LoadChecked(const std::string& path,
                                       const nlohmann::ordered_json* parsed,
                                       std::vector<Error>& errors);
    std::shared_ptr<Asset> LoadConfigAsset(const nlohmann::ordered_json& doc,
                                           const std::string& path, std::vector<Error>& errors);

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<Asset>> cache_;
    std::map<std::string, size_t> failed_;  // path -> the depth it failed at, 0 for anywhere
    std::vector<std::string> loading_;      // files being loaded, to catch cycles
    size_t fileReads_ = 0;
    size_t nestingRefusals_ = 0;
};

}  // namespace engine::content
