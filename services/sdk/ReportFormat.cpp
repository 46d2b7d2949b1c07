/*
 * Turns reports and time points into the text of the analytics file. ToJsonLine takes the service
 * and kind names from the two switch functions and the time and session as finished text;
 * FormatTime makes a time in the fitting form. Nothing here keeps state, so equal arguments give
 * equal text.
 */
#include "services/sdk/ReportFormat.h"

#include <time.h>

#include <cstdio>
#include <nlohmann/json.hpp>

namespace Vellmark::Sdk {

const char* ServiceName(Service service) {
    switch (service) {
        case Service::Publisher:
            return "publisher";
        case Service::Social:
            return "social";
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // when a new enumerator is left out.
    return "unknown";
}

const char* ReportKindName(ReportKind kind) {
    switch (kind) {
        case ReportKind::LevelStarted:
            return "level_started";
        case ReportKind::LevelCompleted:
            return "level_completed";
        case ReportKind::LevelFailed:
            return "level_failed";
        case ReportKind::Custom:
            return "custom";
        case ReportKind::AppEvent:
            return "app_event";
        case ReportKind::Daily:
            return "daily";
    }
    return "unknown";
}

std::string FormatTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    auto sinceEpoch = time.time_since_epoch();
    // floor rounds down even before 1970, so the milliseconds stay within 0 to 999: -0.250 s
    // becomes second -1 plus 750 ms, where a plain cast would give second 0 and -250 ms.
    auto wholeSeconds = floor<seconds>(sinceEpoch);
    auto millis = duration_cast<milliseconds>(sinceEpoch - wholeSeconds).count();
    time_t asTimeT = static_cast<time_t>(wholeSeconds.count());
    tm utc{};
    ::gmtime_r(&asTimeT, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

std::string ToJsonLine(const Report& report, const std::string& time, const std::string& session) {
    // ordered_json keeps the fields in the order written here; plain json would sort them by name.
    nlohmann::ordered_json line = {
        {"time", time},
        {"session", session},
        {"service", ServiceName(report.service)},
        {"kind", ReportKindName(report.kind)},
        {"name", report.name},
        {"level", report.level},
        {"parameters", nlohmann::ordered_json(report.parameters)},
    };
    // Invalid UTF-8 in a name or parameter is replaced rather than thrown: a sink must not throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace Vellmark::Sdk
