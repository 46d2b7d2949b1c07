/*
 * Reporting and path checks common to the readers: Fail stamps each error with the file being
 * read, and a deferred asset's path is tested without loading the asset.
 */
#include "engine/content/ReadContext.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/Codec.h"
#include "engine/content/ContentPath.h"

namespace engine::content {

std::string RefRequest::Describe() const {
    return type ? std::string(what) + " " + TypeLabel(*type) : std::string(what);
}

bool ReadContext::Fail(const std::string& pointer, std::string message) {
    // An empty pointer means the whole document, shown as "/" so the message still has a place.
    errors_.push_back({*file_, pointer.empty() ? "/" : pointer, std::move(message)});
    return false;
}

bool ReadContext::CheckDeferredAsset(const std::string& path, const std::string& pointer) {
    std::string problem = ContentPathProblem(path);
    if (!problem.empty()) return Fail(pointer, problem);
    return true;
}

}  // namespace engine::content
