// A first pass over JSON text from outside the game (a save file, remote values) that only
// checks it: its syntax, with the place of the first fault, its nesting depth and the size of
// its strings and keys. A reader runs it before building a tree, so a hostile document is
// refused before it can take the memory or the time that building would.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Vellmark::BoundedJson {

struct JsonLimits {
    std::size_t maxBytes = 1024 * 1024;
    int maxDepth = 32;                       // the top-level object or array is depth 1
    std::size_t maxStringBytes = 64 * 1024;  // a string value or a key, once unescaped
};

struct JsonFault {
    std::string place;    // "line:column" of a syntax fault; empty for a limit
    std::string problem;  // empty when the text is sound

    explicit operator bool() const { return !problem.empty(); }
    // "<source>:<place>: <problem>", or "<source>: <problem>" without a place.
    std::string Describe(const std::string& source) const;
};

JsonFault CheckJson(std::string_view text, const JsonLimits& limits);

}  // namespace Vellmark::BoundedJson
