/*
 * One mutex guards a queue of snapshots that a single thread drains. Submit and the destructor
 * signal work_, Run writes from the front, and finished_ wakes Flush. Tickets only grow, so the
 * one number done_ settles every ticket up to it.
 */
#include "services/save/SaveWriter.h"

#include <utility>

namespace Vellmark::SaveManager {

SaveWriter::SaveWriter(WriteFunction write)
    : write_(std::move(write)), thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
}

std::uint64_t SaveWriter::Submit(std::string bytes) {
    std::uint64_t ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = ++submitted_;
        // With ticket 1 being written and 2 to 5 waiting, ticket 6 overwrites 5; done_ then goes
        // from 4 to 6, which settles 5 too.
        if (waiting_.size() < MAX_WAITING)
            waiting_.push_back({ticket, std::move(bytes)});
        else
            waiting_.back() = {ticket, std::move(bytes)};
    }
    work_.notify_one();
    return ticket;
}

bool SaveWriter::Done(std::uint64_t ticket) const {
    std::lock_guard lock(mutex_);
    return done_ >= ticket;
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    // Read once, so snapshots handed over during the wait do not prolong it.
    const std::uint64_t ticket = submitted_;
    finished_.wait(lock, [&] { return done_ >= ticket; });
}

std::vector<SaveWriter::Outcome> SaveWriter::TakeOutcomes() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcomes_, {});
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return !waiting_.empty() || stopping_; });
        // Stopping still writes what waits: the destructor is the last flush.
        if (waiting_.empty()) return;
        Snapshot next = std::move(waiting_.front());
        waiting_.pop_front();
        // Unlocked during the slow write, so Submit and Done need not wait for the disk.
        lock.unlock();
        WriteResult result = write_(next.bytes);
        lock.lock();
        done_ = next.ticket;
        outcomes_.push_back({next.ticket, std::move(result)});
        finished_.notify_all();
    }
}

}  // namespace Vellmark::SaveManager
