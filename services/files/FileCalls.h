// FileCalls: the system calls that the save store's durable write and the analytics file's
// append make, behind one interface, so that a test can make any one of them fail as a full
// disk or a failing device would. Everything else uses Posix(), the plain calls.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace Vellmark::Files {

class FileCalls {
public:
    virtual ~FileCalls() = default;

    // Each is the POSIX call of the same name: -1 with errno set on failure.
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);

    // The real calls; stateless, shared by every user.
    static FileCalls& Posix();
};

}  // namespace Vellmark::Files
