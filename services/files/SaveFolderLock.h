// SaveFolderLock: one game per save folder.
//
// Two games on one folder would each write their own progress over the other's, the one that
// quits last winning. A game takes this advisory lock (flock, exclusive, never waiting) on the
// file vellmark.lock in the folder before it reads anything there, and holds it for as long
// as the object lives; the kernel lets it go when the process ends, however it ends, so a
// killed game leaves no stale lock behind. The holder writes its process id into the file so
// that a game turned away can say which one holds it.
//
// A lock file that is not a regular file (a symbolic link, a FIFO, a folder, a device) is
// refused rather than opened through. The lock is per open file: two takes in one process
// exclude each other as two processes do.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Vellmark::Files {

class SaveFolderLock {
public:
    static constexpr const char* kFileName = "vellmark.lock";

    enum class Outcome {
        Held,         // this process has the folder
        InUse,        // another game holds it
        Refused,      // the lock file is not a regular file
        Unavailable,  // no lock could be taken (no folder, no rights, no flock on it)
    };

    struct Attempt {
        Outcome outcome = Outcome::Unavailable;
        std::unique_ptr<SaveFolderLock> lock;  // set when Held
        long holderPid = 0;                    // InUse: the holder's, when it has written it
        std::string reason;                    // Unavailable: why, for a warning
    };

    static Attempt Take(const std::filesystem::path& folder);

    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;
    ~SaveFolderLock();

    const std::filesystem::path& FilePath() const { return file_; }

private:
    SaveFolderLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}

    std::filesystem::path file_;
    int fd_;
};

}  // namespace Vellmark::Files
