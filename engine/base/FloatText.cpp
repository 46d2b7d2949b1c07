/*
 * Turns floats into text and back, using the standard charconv calls where the library offers them
 * for floats, and snprintf and strtof elsewhere.
 */
#include "engine/base/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string ShortestFloatText(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
#else
    // 16777216 takes eight digits, since seven read back as 16777220; NaN equals nothing, so it
    // falls through to the last print.
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) return buffer;
    }
    std::snprintf(buffer, sizeof(buffer), "%.9g", static_cast<double>(value));
    return buffer;
#endif
}

bool ParseFloatText(std::string_view text, float& out) {
    if (text.empty()) return false;
#if defined(__cpp_lib_to_chars)
    // For "12abc" this stores 12 in `out` and still returns false, so `out` means nothing after a
    // failure.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
#else
    // strtof also takes what from_chars does not: leading space, a '+', hex.
    const char first = text.front();
    if (first == '+' || std::isspace(static_cast<unsigned char>(first))) return false;
    if (text.size() > 1 && (text[1] == 'x' || text[1] == 'X')) return false;
    // strtof needs a terminating zero, which a view may lack.
    std::string copy(text);
    char* stop = nullptr;
    errno = 0;
    float value = std::strtof(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
#endif
}

}  // namespace engine
