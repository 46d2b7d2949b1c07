#include "engine/base/FloatText.h"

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
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) return buffer;
    }
    std::snprintf(buffer, sizeof(buffer), "%.9g", static_cast<double>(value));
    return buffer;
#endif
}

}  // namespace engine
