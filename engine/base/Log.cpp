/*
 * Builds an entry from each logged line and passes it to the installed sinks, then to the console
 * if no sink has taken its place. The static calls share one state, whose mutex guards the sink
 * list and the fallback flag but is not held while sinks write. A line wrapped in a colour tag is
 * parsed once when logged, to set the entry's colour, and again by Body() when a sink wants the
 * text alone.
 */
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

// Built on first use, so code running in another file's static initialisers can already log.
LogState& State() {
    static LogState state;
    return state;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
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

std::optional<ColourTag> ParseColourTag(std::string_view text) {
    constexpr std::string_view kOpen = "<color=#";
    constexpr std::string_view kClose = "</color>";
    constexpr size_t kDigits = 6;
    // 8 + 6 + 1 + 8 = 23 characters is the tag with an empty body; anything shorter could let the
    // opening and closing parts overlap.
    if (text.size() < kOpen.size() + kDigits + 1 + kClose.size()) return std::nullopt;
    if (!text.starts_with(kOpen) || !text.ends_with(kClose)) return std::nullopt;
    if (text[kOpen.size() + kDigits] != '>') return std::nullopt;
    uint8_t channels[3] = {};
    for (size_t i = 0; i < kDigits; ++i) {
        int digit = HexDigit(text[kOpen.size() + i]);
        if (digit < 0) return std::nullopt;
        // Two digits make a channel: for "FF8000", i / 2 sends F and F to red (15 * 16 + 15 =
        // 255), 8 and 0 to green (128), and the rest to blue.
        channels[i / 2] = static_cast<uint8_t>(channels[i / 2] * 16 + digit);
    }
    size_t bodyStart = kOpen.size() + kDigits + 1;
    std::string_view body = text.substr(bodyStart, text.size() - bodyStart - kClose.size());
    // A close inside means the tag covers only the start of the line.
    if (body.find(kClose) != std::string_view::npos) return std::nullopt;
    // The body is a view into `text`, so it lasts only as long as the caller's characters do.
    return ColourTag{{channels[0], channels[1], channels[2]}, body};
}

std::string_view LogEntry::Body() const {
    if (!colour) return text;
    std::optional<ColourTag> tag = ParseColourTag(text);
    return tag ? tag->body : std::string_view(text);
}

ConsoleSink::ConsoleSink() : ConsoleSink(stderr, isatty(fileno(stderr)) != 0) {}

ConsoleSink::ConsoleSink(std::FILE* out, bool colour) : out_(out), colour_(colour) {}

void ConsoleSink::Write(const LogEntry& entry) {
    const char* level = LogLevelName(entry.level);
    if (!colour_) {
        std::fprintf(out_, "[%s] %s\n", level, entry.text.c_str());
        return;
    }
    std::string_view body = entry.Body();
    if (entry.colour) {
        // The body is not zero-terminated at its end, hence the explicit length. A tagged line
        // keeps its own colour whatever its level.
        std::fprintf(out_, "\x1b[38;2;%d;%d;%dm[%s] %.*s\x1b[0m\n", entry.colour->r,
                     entry.colour->g, entry.colour->b, level, static_cast<int>(body.size()),
                     body.data());
        return;
    }
    const char* colour = "";
    const char* reset = "";
    if (entry.level != LogLevel::Info) {
        colour = entry.level == LogLevel::Warning ? "\x1b[33m" : "\x1b[31m";
        reset = "\x1b[0m";
    }
    std::fprintf(out_, "%s[%s] %s%s\n", colour, level, entry.text.c_str(), reset);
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
    if (std::optional<ColourTag> tag = ParseColourTag(text)) entry.colour = tag->colour;
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool fallback = false;
    {
        // The list is copied so that sinks run without the lock: one that logs, or adds or removes
        // a sink, would otherwise deadlock. The copied pointers also keep a sink alive if it is
        // removed meanwhile, so it may still get this entry after RemoveSink returns.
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
    // Drops every occurrence, so a sink added twice goes in one call.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleFallback(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleFallback = enabled;
}

// The console falls silent because CaptureSink keeps the default ReplacesConsole(); other
// installed sinks still receive entries.
ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureSink>()) {
    Log::AddSink(sink_);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(sink_);
}

}  // namespace engine
