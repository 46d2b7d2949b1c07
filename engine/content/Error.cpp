/*
 * Turns content errors into text and builds the JSON pointers that say where they occurred.
 * JoinErrors and LogErrors both format through Error::ToString, while PointerJoin makes a separate
 * string per step and ItemPointers rewrites the end of one buffer, with AppendIndex supplying the
 * digits for both.
 */
#include "engine/content/Error.h"

#include <charconv>

#include "engine/base/Log.h"

namespace engine::content {

std::string Error::ToString() const {
    std::string out = file;
    // A file that could not be opened has no place, which gives "file: message".
    if (!place.empty()) out += ": " + place;
    return out + ": " + message;
}

namespace {

void AppendIndex(std::string& out, size_t index) {
    // A 64-bit index has at most 20 digits, so to_chars cannot run out of room and its error code
    // is not checked.
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    out.append(digits, end);
}

}  // namespace

// Both are on the path of every value a copy reads: one allocation each, made to fit.
std::string PointerJoin(const std::string& base, std::string_view key) {
    std::string out;
    out.reserve(base.size() + 1 + key.size() + 2);  // room for an escape or two
    out += base;
    out += '/';
    // Escaping in a single pass keeps the '~' of an escape from being escaped again: "a/b~c"
    // becomes "a~1b~0c".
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
    std::string out;
    out.reserve(base.size() + 1 + 20);  // the most digits an index has
    out += base;
    out += '/';
    AppendIndex(out, index);
    return out;
}

ItemPointers::ItemPointers(const std::string& base) : baseLength_(base.size() + 1) {
    text_.reserve(baseLength_ + 8);
    text_ += base;
    text_ += '/';
}

const std::string& ItemPointers::At(size_t index) {
    // Cuts the previous index off but keeps the slash, so "/list/9" becomes "/list/" and then
    // "/list/10".
    text_.resize(baseLength_);
    AppendIndex(text_, index);
    return text_;
}

std::string JoinErrors(const std::vector<Error>& errors, std::string_view separator) {
    std::string out;
    for (const Error& e : errors) {
        // ToString is never empty, so an empty `out` means the first error.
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
