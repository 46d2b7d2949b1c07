/*
 * Checks a content folder by loading each .json file under it through one shared AssetDatabase and
 * collecting the errors. Files are listed first, then each is read to learn its kind: build lists
 * go to LoadBuildList, all others to the database's Load.
 */
#include "engine/content/Validate.h"

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/SceneFiles.h"

namespace engine::content {
namespace {

// Every .json file, special files included: reading one reports what it is.
std::vector<std::string> JsonFiles(const std::filesystem::path& root, std::vector<Error>& errors) {
    std::vector<std::string> files;
    std::error_code failure;
    auto options = std::filesystem::directory_options::skip_permission_denied;
    std::filesystem::recursive_directory_iterator it(root, options, failure), end;
    // A failed step ends the walk; files found so far are still checked, and the failure is
    // reported below.
    for (; !failure && it != end; it.increment(failure)) {
        std::error_code ignored;
        if (!it->is_directory(ignored) && it->path().extension() == ".json")
            files.push_back(it->path().lexically_relative(root).generic_string());
    }
    if (failure) errors.push_back({root.string(), "", "cannot list: " + failure.message()});
    // Directory order is unspecified; sorting keeps the order of errors stable between runs.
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
    for (const std::string& file : JsonFiles(root, errors)) {
        Json doc;
        if (!assets.ReadDocument(file, doc, errors)) continue;
        if (DocumentKind(doc) == "build")
            LoadBuildList(assets, file, errors);
        else
            assets.Load(file, errors);
    }
    // A broken file named by several others is reported once.
    std::vector<Error> unique;
    // Equal errors need not be neighbours, so each is searched for among those kept; the first
    // keeps its place.
    for (const Error& e : errors)
        if (std::find(unique.begin(), unique.end(), e) == unique.end()) unique.push_back(e);
    return unique;
}

}  // namespace engine::content
