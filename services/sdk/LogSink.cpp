/*
 * Turns each report into one line of text and logs it at info level, keeping no state between
 * reports.
 */
#include "services/sdk/LogSink.h"

#include "engine/base/Log.h"
#include "services/sdk/ReportFormat.h"

namespace Vellmark::Sdk {

std::string LogSink::Line(const Report& report) {
    std::string line = std::string("[sdk] ") + ReportKindName(report.kind);
    if (!report.name.empty()) line += " " + report.name;
    // The level is left out for these two kinds and written for the others, even when it is zero.
    if (report.kind != ReportKind::AppEvent && report.kind != ReportKind::Daily)
        line += " " + std::to_string(report.level);
    if (!report.parameters.empty()) {
        line += " {";
        // Empty before the first pair, so a=1 and b=2 give {a=1, b=2}.
        const char* separator = "";
        for (const auto& [name, value] : report.parameters) {
            line += separator + name + "=" + value;
            separator = ", ";
        }
        line += "}";
    }
    return line;
}

void LogSink::Write(const Report& report) {
    engine::Log::Info(Line(report));
}

}  // namespace Vellmark::Sdk
