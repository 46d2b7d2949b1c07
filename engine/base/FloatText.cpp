#include "engine/base/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

bool ReadsBack(const char* text, float value) {
    return std::strtof(text, nullptr) == value;
}

}  // namespace

std::string ShortestFloatText(float value) {
#if defined(__cpp_lib_to_chars)
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
#else
    return ShortestFloatTextByPrintf(value);
#endif
}

// As to_chars chooses: the fewest digits that read back, written plainly or with an exponent,
// whichever is shorter, plainly on a tie (200 is "200", not %g's "2e+02").
std::string ShortestFloatTextByPrintf(float value) {
    char scientific[64];
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(scientific, sizeof(scientific), "%.*e", digits - 1,
                      static_cast<double>(value));
        if (ReadsBack(scientific, value)) break;
    }
    if (digits == 9)
        std::snprintf(scientific, sizeof(scientific), "%.8e", static_cast<double>(value));
    const std::string shortestScientific = scientific;
    if (!std::isfinite(value)) return shortestScientific;
    // Plain text past 40 decimals or 40 digits is never the shorter one.
    char plain[64];
    for (int decimals = 0; decimals <= 40; ++decimals) {
        int length =
            std::snprintf(plain, sizeof(plain), "%.*f", decimals, static_cast<double>(value));
        if (length < 0 || length >= static_cast<int>(sizeof(plain))) break;
        if (static_cast<size_t>(length) > shortestScientific.size()) break;
        if (ReadsBack(plain, value)) return plain;
    }
    return shortestScientific;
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
