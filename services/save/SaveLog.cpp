/*
 * Spells log levels as words and builds the sink that prints save messages to stderr.
 */
#include "services/save/SaveLog.h"

#include <cstdio>

namespace Vellmark::SaveManager {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the three enumerators, such as a cast integer.
    return "unknown";
}

LogSink StderrLogSink() {
    return [](LogLevel level, const std::string& message) {
        std::fprintf(stderr, "[save] %s: %s\n", LogLevelName(level), message.c_str());
    };
}

}  // namespace Vellmark::SaveManager
