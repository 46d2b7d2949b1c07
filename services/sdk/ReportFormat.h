// How a report is written down: the names of services and kinds, and the one-line JSON object
// of the analytics file (its fields are described in README.md next to this file).
#pragma once

#include <chrono>
#include <string>

#include "services/sdk/PublisherSdk.h"

namespace Vellmark::Sdk {

const char* ServiceName(Service service);     // "publisher", "social"
const char* ReportKindName(ReportKind kind);  // "level_started", ..., "app_event", "daily"

// UTC with milliseconds, e.g. "2024-06-11T09:30:00.125Z".
std::string FormatTime(std::chrono::system_clock::time_point time);

// One JSON object and its "\n", ready for a single write.
std::string ToJsonLine(const Report& report, const std::string& time, const std::string& session);

}  // namespace Vellmark::Sdk
