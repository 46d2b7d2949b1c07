// ReadContext: what a field value needs while it is read from a file — where its references
// and assets lead, and where to report a problem.
//
// The same reading code serves checking a file (references lead to loose stand-ins of the
// target components, game objects to null) and building objects from it (references lead to
// the objects just made), so a file that checks out builds the same way.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/content/Error.h"

namespace engine {
class Object;
}

namespace engine::content {

class Asset;

// What a reference field accepts. Without a "component" key in the file, a field that wants
// a GameObject gets the object itself, any other the first component that `accepts` takes.
struct RefRequest {
    bool wantsGameObject = false;
    bool (*accepts)(const Object*) = nullptr;
    const char* what = "";                 // for messages: "a", "an object"
    const std::type_info* type = nullptr;  // named after `what` when given

    std::string Describe() const;  // "a Door"
};

class ReadContext {
public:
    ReadContext(std::vector<Error>& errors, std::string file)
        : errors_(errors), file_(std::make_shared<const std::string>(std::move(file))) {}
    virtual ~ReadContext() = default;

    // Records an error at `pointer` of the current file; returns false for `return Fail(...)`.
    bool Fail(const std::string& pointer, std::string message);

    // A {"ref": ...} value. `out` may be null and still succeed: a null reference, or a game
    // object while only checking.
    virtual bool ResolveRef(const nlohmann::ordered_json& value, const RefRequest& want,
                            const std::string& pointer, Object*& out) = 0;
    // An {"asset": "path"} value, the path relative to the content root.
    virtual bool ResolveAsset(const std::string& path, const std::string& pointer,
                              std::shared_ptr<Asset>& out) = 0;
    // A deferred {"asset": "path"} value (AssetRef), read without loading the file. Here the
    // path must stay inside the content folder; a reader that knows the folder also checks
    // that the file is there.
    virtual bool CheckDeferredAsset(const std::string& path, const std::string& pointer);
    // True while checking against stand-ins: objects are not real and nothing may be called.
    virtual bool checking() const { return false; }

    const std::string& file() const { return *file_; }
    // Shared with the values read from that file, so that reading one copies no text.
    void SetFile(const std::shared_ptr<const std::string>& file) {
        if (file_ != file) file_ = file;
    }
    size_t errorCount() const { return errors_.size(); }

private:
    std::vector<Error>& errors_;
    std::shared_ptr<const std::string> file_;
};

}  // namespace engine::content
