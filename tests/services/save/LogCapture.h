// Collects what a save store logs, so tests can check that trouble was reported (or was not).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/save/SaveLog.h"

namespace Vellmark::SaveManager::Testing {

class LogCapture {
public:
    LogSink Sink() {
        return [this](LogLevel level, const std::string& message) {
            lines_.emplace_back(level, message);
        };
    }

    int Count(LogLevel level) const {
        int count = 0;
        for (const auto& line : lines_)
            count += line.first == level ? 1 : 0;
        return count;
    }

    // True when one line of `level` holds every one of `parts`.
    bool Has(LogLevel level, std::initializer_list<std::string_view> parts) const {
        for (const auto& [lineLevel, message] : lines_) {
            if (lineLevel != level) continue;
            bool all = true;
            for (std::string_view part : parts)
                all = all && message.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    std::string All() const {
        std::string text;
        for (const auto& [level, message] : lines_) {
            text += std::string(LogLevelName(level)) + ": " + message + "\n";
        }
        return text;
    }

    void Clear() { lines_.clear(); }

private:
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace Vellmark::SaveManager::Testing
