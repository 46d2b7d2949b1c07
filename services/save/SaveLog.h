// Where the save store reports trouble. The store takes a sink instead of writing to the engine
// log itself, so tests and tools can collect its lines; the levels are the engine log's.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Log.h"

namespace Vellmark::SaveManager {

using engine::LogLevel;
using engine::LogLevelName;

using LogSink = std::function<void(LogLevel, const std::string&)>;

// Writes "[save] <level>: <message>" lines to stderr.
LogSink StderrLogSink();

}  // namespace Vellmark::SaveManager
