// DiskSpace: how much room the file system under a folder has left, behind one interface so
// that a test can say "the disk has N bytes free" without filling a real one. Everything else
// uses Statvfs(), the plain query.
#pragma once

#include <cstdint>
#include <optional>

namespace Vellmark::Files {

class DiskSpace {
public:
    virtual ~DiskSpace() = default;

    // Bytes an unprivileged writer may still use on the file system holding `path` (statvfs's
    // f_bavail blocks of f_frsize); nullopt when the file system cannot say.
    virtual std::optional<std::uint64_t> FreeBytes(const char* path);

    // The real query; stateless, shared by every user.
    static DiskSpace& Statvfs();
};

}  // namespace Vellmark::Files
