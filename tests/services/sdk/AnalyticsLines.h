// Reading the analytics file back in tests: its lines, and whether a line is a whole report.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Vellmark::Sdk::Testing {

// The file split at "\n"; `endsWhole` tells whether the last line had its end.
inline std::vector<std::string> SplitLines(const std::string& text, bool* endsWhole = nullptr) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            if (endsWhole) *endsWhole = false;
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (endsWhole) *endsWhole = true;
    return lines;
}

// A line a pipeline can ingest: one object with every field, of the right types.
inline bool IsWholeReport(const std::string& line) {
    nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
    return report.is_object() && report.size() == 7 && report.value("time", "").size() == 24 &&
           report["session"].is_string() && report["service"].is_string() &&
           report["kind"].is_string() && report["name"].is_string() &&
           report["level"].is_number_integer() && report["parameters"].is_object();
}

}  // namespace Vellmark::Sdk::Testing
