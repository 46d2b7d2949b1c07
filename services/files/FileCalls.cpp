/*
 * Forwards each call to the system and hands back its result unchanged; nothing is retried, so
 * short writes and interrupted calls are the caller's to handle.
 */
#include "services/files/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace Vellmark::Files {

int FileCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t FileCalls::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileCalls::Fsync(int fd) {
    return ::fsync(fd);
}

int FileCalls::Close(int fd) {
    return ::close(fd);
}

// POSIX replaces an existing `to` in one step.
int FileCalls::Rename(const char* from, const char* to) {
    return std::rename(from, to);
}

FileCalls& FileCalls::Posix() {
    static FileCalls calls;
    return calls;
}

}  // namespace Vellmark::Files
