/*
 * Asks the file system anew on each query and turns its block counts into bytes, keeping no result
 * between calls.
 */
#include "services/files/DiskSpace.h"

#include <sys/statvfs.h>

#include <limits>

namespace Vellmark::Files {

std::optional<std::uint64_t> DiskSpace::FreeBytes(const char* path) {
    struct statvfs info {};
    if (::statvfs(path, &info) != 0) return std::nullopt;
    const std::uint64_t blocks = info.f_bavail;
    const std::uint64_t blockSize = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    // Dividing first detects a product past 64 bits, which would wrap to a small number.
    if (blockSize != 0 && blocks > std::numeric_limits<std::uint64_t>::max() / blockSize)
        return std::numeric_limits<std::uint64_t>::max();
    return blocks * blockSize;
}

DiskSpace& DiskSpace::Statvfs() {
    static DiskSpace space;
    return space;
}

}  // namespace Vellmark::Files
