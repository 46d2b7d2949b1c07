// LogRing: a log sink that keeps the last entries for the debug console to show.
//
// It only listens: the other sinks still get every entry, and with none the log still writes
// to the console. The log may be written from any thread, so the ring takes a lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

class LogRing final : public LogSink {
public:
    explicit LogRing(size_t capacity);

    void Write(const LogEntry& entry) override;
    bool ReplacesConsole() const override { return false; }

    size_t capacity() const { return capacity_; }
    size_t size() const;
    // Entries ever written, the dropped ones included: tells a reader how many are new.
    uint64_t total() const;
    // Up to `count` entries from index `first` (0 is the oldest kept), appended to `out`.
    void CopyLines(size_t first, size_t count, std::vector<LogEntry>& out) const;

private:
    const size_t capacity_;
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;  // a ring once full; oldest_ is where it starts
    size_t oldest_ = 0;
    uint64_t total_ = 0;
};

}  // namespace engine
