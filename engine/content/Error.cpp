#include "engine/content/Error.h"

#include "engine/base/Log.h"

namespace engine::content {

std::string Error::ToString() const {
    std::string out = file;
    if (!place.empty()) out += ": " + place;
    return out + ": " + message;
}

std::string PointerJoin(const std::string& base, std::string_view key) {
    std::string out = base + "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string PointerJoin(const std::string& base, size_t index) {
    return base + "/" + std::to_string(index);
}

std::string JoinErrors(const std::vector<Error>& errors, std::string_view separator) {
    std::string out;
    for (const Error& e : errors) {
        if (!out.empty()) out += separator;
        out += e.ToString();
    }
    return out;
}

void LogErrors(const std::vector<Error>& errors) {
    for (const Error& e : errors)
        Log::Error(e.ToString());
}

}  // namespace engine::content
