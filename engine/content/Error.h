// Error: one problem found in a content file, with the file and the place in it.
//
// The place is a JSON pointer ("/objects/3/components/1/moveSpeed") or, for a file that
// does not parse, "line 4, column 12".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::content {

struct Error {
    std::string file;
    std::string place;
    std::string message;

    std::string ToString() const;  // "file: place: message"
    bool operator==(const Error&) const = default;
};

// Appends a key or an index to a JSON pointer, escaping '~' and '/' as the format asks.
std::string PointerJoin(const std::string& base, std::string_view key);
std::string PointerJoin(const std::string& base, size_t index);

// The pointers of a list's items, "<base>/0", "<base>/1", ..., made in one buffer: a copy
// reads thousands of short lists, and each pointer is needed only if its item fails.
class ItemPointers {
public:
    explicit ItemPointers(const std::string& base);
    const std::string& At(size_t index);  // valid until the next call

private:
    std::string text_;
    size_t baseLength_;
};

// Every error as text, one after another with `separator` between them.
std::string JoinErrors(const std::vector<Error>& errors, std::string_view separator = "\n");

// Writes each error to the engine log.
void LogErrors(const std::vector<Error>& errors);

}  // namespace engine::content
