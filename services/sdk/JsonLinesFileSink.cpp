#include "services/sdk/JsonLinesFileSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "services/sdk/ReportFormat.h"

namespace Vellmark::Sdk {

namespace {

// The size of a regular file at `path`; 0 for nothing there or anything else.
std::uint64_t RegularFileSize(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace

JsonLinesFileSink::JsonLinesFileSink(std::filesystem::path path, std::string sessionId,
                                     std::uint64_t maxBytes, Files::FileCalls& calls,
                                     std::uint64_t diskReserve, Files::DiskSpace& disk)
    : path_(std::move(path)),
      session_(std::move(sessionId)),
      calls_(calls),
      disk_(disk),
      maxBytes_(maxBytes),
      diskReserve_(diskReserve) {}

JsonLinesFileSink::~JsonLinesFileSink() {
    Close();
}

std::filesystem::path JsonLinesFileSink::RotatedPath(const std::filesystem::path& path) {
    std::filesystem::path rotated = path;
    rotated.replace_filename(path.stem().string() + ".1" + path.extension().string());
    return rotated;
}

void JsonLinesFileSink::Write(const Report& report) {
    if (refused_) return;
    std::string line = ToJsonLine(report, FormatTime(std::chrono::system_clock::now()), session_);
    CloseIfRemoved();
    if (!RoomOnDisk(line.size())) return;
    RotateIfFull(line.size());
    if (fd_ < 0 && !Open()) return;
    if (!FitsTotal(line.size())) return;
    ssize_t written;
    do {
        written = calls_.Write(fd_, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        WarnOnce(std::strerror(errno));
        return;
    }
    size_ += static_cast<std::uint64_t>(written);
    // A short write (a full disk) leaves a torn last line; a line after it would be glued on.
    if (static_cast<size_t>(written) != line.size()) {
        WarnOnce("short write");
        Close();
    }
}

bool JsonLinesFileSink::Open() {
    if (refused_) return false;
    std::error_code ignored;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ignored);
    // Looked at before opening: opening a FIFO or a device for writing can block or act.
    struct stat info {};
    if (::lstat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return RefuseSpecialFile(-1);
    do {
        fd_ = calls_.Open(path_.c_str(),
                          O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        if (errno == ELOOP) return RefuseSpecialFile(-1);  // a link put there since the look
        WarnOnce(std::strerror(errno));
        return false;
    }
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return RefuseSpecialFile(fd_);
    size_ = static_cast<std::uint64_t>(info.st_size);
    rotatedSize_ = RegularFileSize(RotatedPath(path_));
    EndTornLine();
    return true;
}

bool JsonLinesFileSink::RefuseSpecialFile(int fd) {
    if (fd >= 0) calls_.Close(fd);
    fd_ = -1;
    refused_ = true;
    engine::Log::Warning("analytics file " + path_.string() +
                         " is not a regular file; analytics is off for this session");
    return false;
}

// A run killed mid-line leaves a line without its end; ending it keeps the torn text on a line
// of its own, which a reader skips, instead of gluing it to our first report.
void JsonLinesFileSink::EndTornLine() {
    if (size_ == 0) return;
    char last = '\n';
    // With 120 bytes in the file this reads offset 119. O_APPEND puts the newline at the end
    // whatever was read.
    if (::pread(fd_, &last, 1, static_cast<off_t>(size_ - 1)) != 1 || last == '\n') return;
    if (calls_.Write(fd_, "\n", 1) == 1) ++size_;
}

void JsonLinesFileSink::Close() {
    if (fd_ >= 0) calls_.Close(fd_);
    fd_ = -1;
}

// Lines written to a file without a name (its folder deleted) would be lost with it.
void JsonLinesFileSink::CloseIfRemoved() {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || info.st_nlink != 0) return;
    engine::Log::Info("analytics file " + path_.string() + " was removed; it begins again");
    Close();
}

void JsonLinesFileSink::RotateIfFull(std::uint64_t incoming) {
    if (fd_ < 0 && !Open()) return;
    if (size_ == 0 || (size_ + incoming <= maxBytes_ && WithinTotal(incoming))) return;
    Close();
    int renamed;
    do {
        renamed = calls_.Rename(path_.c_str(), RotatedPath(path_).c_str());
    } while (renamed != 0 && errno == EINTR);
    if (renamed != 0) WarnOnce(std::string("cannot rotate: ") + std::strerror(errno));
}

// A file that grew on while rotations failed, then was rotated, leaves no room for a new one.
void JsonLinesFileSink::DropRotated() {
    std::error_code ignored;
    if (std::filesystem::remove(RotatedPath(path_), ignored)) rotatedSize_ = 0;
}

// The current file and the rotated one together stay within twice the rotation size, so a
// rotation that keeps failing cannot fill the disk either.
std::uint64_t JsonLinesFileSink::TotalLimit() const {
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    return maxBytes_ > most / 2 ? most : 2 * maxBytes_;
}

bool JsonLinesFileSink::WithinTotal(std::uint64_t incoming) const {
    const std::uint64_t used = size_ + rotatedSize_;
    return used <= TotalLimit() && incoming <= TotalLimit() - used;
}

bool JsonLinesFileSink::FitsTotal(std::uint64_t incoming) {
    if (size_ == 0 && !WithinTotal(incoming)) DropRotated();
    if (WithinTotal(incoming)) return true;
    WarnOnce("the two files would pass " + std::to_string(TotalLimit()) + " bytes");
    return false;
}

bool JsonLinesFileSink::RoomOnDisk(std::uint64_t incoming) {
    const std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : ".";
    const std::optional<std::uint64_t> free = disk_.FreeBytes(folder.c_str());
    // Once stopped, a little room is not enough: lines of other lengths would stop and start
    // the reports (and warn) again and again.
    const std::uint64_t wanted = incoming + (lowOnDisk_ ? RESUME_ROOM : 0);
    if (!free || (*free >= diskReserve_ && *free - diskReserve_ >= wanted)) {
        lowOnDisk_ = false;
        return true;
    }
    if (!lowOnDisk_)
        engine::Log::Warning("analytics file " + path_.string() + ": " + std::to_string(*free) +
                             " bytes free on the disk, under the " + std::to_string(diskReserve_) +
                             " kept for saves; reports stop until there is room");
    lowOnDisk_ = true;
    return false;
}

void JsonLinesFileSink::WarnOnce(const std::string& what) {
    // warned_ is never reset, so later failures are silent even when their cause differs.
    if (warned_) return;
    warned_ = true;
    engine::Log::Warning("analytics file " + path_.string() + ": " + what +
                         "; reports may be lost");
}

}  // namespace Vellmark::Sdk
