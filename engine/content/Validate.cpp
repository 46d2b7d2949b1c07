#include "engine/content/Validate.h"

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneFiles.h"

namespace engine::content {
namespace {

std::vector<std::string> JsonFiles(const std::filesystem::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path().lexically_relative(root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<Error> ValidateContentTree(const std::filesystem::path& root) {
    std::vector<Error> errors;
    if (!std::filesystem::is_directory(root)) {
        errors.push_back({root.string(), "", "not a content folder"});
        return errors;
    }
    AssetDatabase assets(root);
    for (const std::string& file : JsonFiles(root)) {
        Json doc;
        if (!assets.ReadDocument(file, doc, errors)) continue;
        if (doc.is_object() && doc.value("kind", "") == "build")
            LoadBuildList(assets, file, errors);
        else
            assets.Load(file, errors);
    }
    // A broken file named by several others is reported once.
    std::vector<Error> unique;
    for (const Error& e : errors)
        if (std::find(unique.begin(), unique.end(), e) == unique.end()) unique.push_back(e);
    return unique;
}

}  // namespace engine::content
