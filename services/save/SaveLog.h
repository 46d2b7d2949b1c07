// Where the save store reports trouble. The store takes a sink instead of a logger so it stays
// free of the engine; the game plugs its own log in when it builds the store.
#pragma once

#include <functional>
#include <string>

namespace Vellmark::SaveManager {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const std::string&)>;

const char* LogLevelName(LogLevel level);

// Writes "[save] <level>: <message>" lines to stderr.
LogSink StderrLogSink();

}  // namespace Vellmark::SaveManager
