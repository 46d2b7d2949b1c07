// The engine log: information, warning and error entries sent to pluggable sinks.
//
// The log is process-wide, like the console of any engine: game code, tools and
// tests all write to it. With no sink installed it writes to the console (with
// colours when stderr is a terminal). Tests install a CaptureSink to read back
// what was logged. A sink that only listens (the in-game debug console) leaves the
// console writing, as if it were not there.
//
// A line written wholly inside a colour tag, "<color=#RRGGBB>text</color>" (the rich-text
// tag developers know from engine consoles), keeps the tag in its text and carries the
// colour: the console sink prints the text inside the tag in that colour on a terminal and
// the line as written elsewhere, and the debug console draws it in that colour.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogColour {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const LogColour&) const = default;
};

// A colour tag around a whole line: its colour and the text inside it.
struct ColourTag {
    LogColour colour;
    std::string_view body;
};

// The tag when `text` is exactly "<color=#RRGGBB>body</color>" (six hex digits, either case);
// none for any other text, a tag with another colour form or one around part of the line.
std::optional<ColourTag> ParseColourTag(std::string_view text);

struct LogEntry {
    LogLevel level;
    std::string text;                   // as written, a colour tag included
    std::optional<LogColour> colour{};  // the colour tag's, set by the log
    // The text without its colour tag.
    std::string_view Body() const;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
    // False for a sink that only listens: the console still writes when it is the only kind.
    virtual bool ReplacesConsole() const { return true; }
};

// Writes to stderr; on a terminal it colours warnings and errors, and a tagged line in its
// own colour (the tag left out).
class ConsoleSink final : public LogSink {
public:
    ConsoleSink();
    // Writes to `out`, in colour or not; `out` must outlive the sink.
    ConsoleSink(std::FILE* out, bool colour);
    void Write(const LogEntry& entry) override;

private:
    std::FILE* out_;
    bool colour_;
};

// Keeps every entry in memory so tests can look at them.
class CaptureSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override { entries.push_back(entry); }
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries.clear(); }

    std::vector<LogEntry> entries;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Sinks are shared so a test can keep its capture sink while the log uses it.
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // With no sinks the console sink is used; this silences it (tools that print JSON).
    static void SetConsoleFallback(bool enabled);
};

// Installs a capture sink for the lifetime of the scope, and silences the console meanwhile.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureSink& operator*() { return *sink_; }
    CaptureSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<CaptureSink> sink_;
};

}  // namespace engine
