/*
 * Builds a sink without state of its own that prints each message to stderr behind its level's
 * name.
 */
#include "services/save/SaveLog.h"

#include <cstdio>

namespace Vellmark::SaveManager {

LogSink StderrLogSink() {
    return [](LogLevel level, const std::string& message) {
        std::fprintf(stderr, "[save] %s: %s\n", LogLevelName(level), message.c_str());
    };
}

}  // namespace Vellmark::SaveManager
