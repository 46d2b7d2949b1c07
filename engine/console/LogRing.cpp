/*
 * Stores log entries in a fixed number of slots, overwriting the oldest once full, and copies them
 * out in order under the same lock.
 */
#include "engine/console/LogRing.h"

#include <algorithm>

namespace engine {

LogRing::LogRing(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {
    entries_.reserve(capacity_);
}

void LogRing::Write(const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    ++total_;
    if (entries_.size() < capacity_) {
        entries_.push_back(entry);
        return;
    }
    // With capacity 3, the fourth entry replaces slot 0 and slot 1 becomes the oldest.
    entries_[oldest_] = entry;
    oldest_ = (oldest_ + 1) % capacity_;
}

size_t LogRing::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

uint64_t LogRing::total() const {
    std::lock_guard lock(mutex_);
    return total_;
}

void LogRing::CopyLines(size_t first, size_t count, std::vector<LogEntry>& out) const {
    std::lock_guard lock(mutex_);
    size_t size = entries_.size();
    // Comparing i - first avoids overflow in first + count; an empty ring never reaches the
    // modulo.
    for (size_t i = first; i < size && i - first < count; ++i)
        out.push_back(entries_[(oldest_ + i) % size]);
}

}  // namespace engine
