#include "engine/base/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool consoleFallback = true;
    ConsoleSink console;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

ConsoleSink::ConsoleSink() : colour_(isatty(fileno(stderr)) != 0) {}

void ConsoleSink::Write(const LogEntry& entry) {
    const char* colour = "";
    const char* reset = "";
    if (colour_ && entry.level != LogLevel::Info) {
        colour = entry.level == LogLevel::Warning ? "\x1b[33m" : "\x1b[31m";
        reset = "\x1b[0m";
    }
    std::fprintf(stderr, "%s[%s] %s%s\n", colour, LogLevelName(entry.level), entry.text.c_str(),
                 reset);
}

bool CaptureSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    });
}

size_t CaptureSink::Count(LogLevel level) const {
    return std::count_if(entries.begin(), entries.end(),
                         [&](const LogEntry& e) { return e.level == level; });
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    LogEntry entry{level, std::string(text)};
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool fallback = false;
    {
        std::lock_guard lock(state.mutex);
        sinks = state.sinks;
        fallback = state.consoleFallback;
    }
    for (const auto& sink : sinks) {
        sink->Write(entry);
        if (sink->ReplacesConsole()) fallback = false;
    }
    if (fallback) state.console.Write(entry);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleFallback(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleFallback = enabled;
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureSink>()) {
    Log::AddSink(sink_);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(sink_);
}

}  // namespace engine
