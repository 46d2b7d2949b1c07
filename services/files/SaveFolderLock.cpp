#include "services/files/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

namespace Vellmark::Files {
namespace {

bool IsSpecialFile(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return false;  // absent: it is made below
    return !S_ISREG(info.st_mode);
}

long ReadHolderPid(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return 0;
    long pid = 0;
    std::from_chars(text, text + got, pid);
    return pid > 0 ? pid : 0;
}

void WriteOwnPid(int fd) {
    const std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
    // Only for the message of a game turned away; the lock holds without it.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

SaveFolderLock::Attempt SaveFolderLock::Take(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    Attempt attempt;
    // Checked before opening, so a FIFO or a device is never opened at all; the open itself
    // follows no link and never waits, and what it opened is checked again.
    if (IsSpecialFile(file)) {
        attempt.outcome = Outcome::Refused;
        return attempt;
    }
    const int fd = ::open(file.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        const bool special = errno == ELOOP || errno == EISDIR || errno == ENXIO;
        attempt.outcome = special ? Outcome::Refused : Outcome::Unavailable;
        attempt.reason = std::strerror(errno);
        return attempt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        attempt.outcome = Outcome::Refused;
        return attempt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            attempt.outcome = Outcome::InUse;
            attempt.holderPid = ReadHolderPid(fd);
        } else {
            attempt.outcome = Outcome::Unavailable;
            attempt.reason = std::strerror(error);
        }
        ::close(fd);
        return attempt;
    }
    WriteOwnPid(fd);
    attempt.outcome = Outcome::Held;
    attempt.lock.reset(new SaveFolderLock(file, fd));
    return attempt;
}

SaveFolderLock::~SaveFolderLock() {
    ::close(fd_);  // lets the lock go
}

}  // namespace Vellmark::Files
