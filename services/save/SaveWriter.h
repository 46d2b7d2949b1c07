// SaveWriter: the one thread that writes a store's snapshots to disk, in the order they were
// handed over. The main thread encodes a snapshot (microseconds) and hands it over; the durable
// write, with its two fsyncs and a rename (milliseconds, tens of them on a slow disk), runs here.
//
// Snapshots are written one after another as they came, so the writes a game makes are the
// same from run to run (the kill tests count them). Past MAX_WAITING waiting, a new one takes
// the place of the newest waiting: every snapshot is the whole store and holds all the one it
// replaces held. So an older snapshot is never written after a newer one, and a long burst of
// saves costs a few writes, not one each.
//
// Each hand-over gets a ticket, counted from 1. A ticket is done once its snapshot, or a newer
// one that took its place, has been written or has failed. What each write gave waits, in
// order, for the owner to take it (TakeOutcomes) on its own thread, where it reports it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Vellmark::SaveManager {

// What one durable write gave.
struct WriteResult {
    std::string error;             // empty when the bytes are on disk
    bool folderMadeAgain = false;  // the save folder was gone and was made again first
};

class SaveWriter {
public:
    struct Outcome {
        std::uint64_t ticket;
        WriteResult result;
    };
    static constexpr std::size_t MAX_WAITING = 4;

    // Runs on the writer's thread, one call at a time.
    using WriteFunction = std::function<WriteResult(const std::string& bytes)>;

    explicit SaveWriter(WriteFunction write);
    // Writes what still waits, then ends the thread.
    ~SaveWriter();

    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands a snapshot over; its ticket.
    std::uint64_t Submit(std::string bytes);
    bool Done(std::uint64_t ticket) const;
    // Waits until every snapshot handed over so far is done.
    void Flush();
    // The outcomes of the writes finished since the last call, oldest first.
    std::vector<Outcome> TakeOutcomes();

private:
    void Run();

    WriteFunction write_;
    mutable std::mutex mutex_;
    std::condition_variable work_;      // a snapshot waits, or the writer must stop
    std::condition_variable finished_;  // a write finished
    struct Snapshot {
        std::uint64_t ticket;
        std::string bytes;
    };
    std::deque<Snapshot> waiting_;
    std::uint64_t submitted_ = 0;
    std::uint64_t done_ = 0;
    bool stopping_ = false;
    std::vector<Outcome> outcomes_;
    std::thread thread_;  // last, so that it starts once the rest is set
};

}  // namespace Vellmark::SaveManager
