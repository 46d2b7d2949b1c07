/*
 * Appends reports to a file through one descriptor that is opened on demand. Write formats the
 * line, lets RotateIfFull move a full file away, opens the file if needed and writes. fd_ is -1
 * while closed, and size_ follows the file's length, taken afresh at each Open and advanced after
 * each write.
 */
#include "services/sdk/JsonLinesFileSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "services/sdk/ReportFormat.h"

namespace Vellmark::Sdk {

JsonLinesFileSink::JsonLinesFileSink(std::filesystem::path path, std::string sessionId,
                                     std::uint64_t maxBytes, Files::FileCalls& calls)
    : path_(std::move(path)), session_(std::move(sessionId)), calls_(calls), maxBytes_(maxBytes) {}

JsonLinesFileSink::~JsonLinesFileSink() {
    Close();
}

std::filesystem::path JsonLinesFileSink::RotatedPath(const std::filesystem::path& path) {
    std::filesystem::path rotated = path;
    rotated.replace_filename(path.stem().string() + ".1" + path.extension().string());
    return rotated;
}

void JsonLinesFileSink::Write(const Report& report) {
    std::string line = ToJsonLine(report, FormatTime(std::chrono::system_clock::now()), session_);
    // May return with the file closed, after a rotation or a failed open, hence the check that
    // follows.
    RotateIfFull(line.size());
    if (fd_ < 0 && !Open()) return;
    ssize_t written;
    do {
        // An interrupted call that returns -1 has written nothing, so repeating it cannot
        // duplicate the line.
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
        // Closing makes the next report reopen the file, and Open then ends the torn line.
        Close();
    }
}

bool JsonLinesFileSink::Open() {
    std::error_code ignored;
    // An error here is ignored because the open below fails too and reports it.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ignored);
    do {
        // Read access is needed for EndTornLine, which looks at the last byte.
        fd_ = calls_.Open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        WarnOnce(std::strerror(errno));
        return false;
    }
    struct stat info {};
    size_ = ::fstat(fd_, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    EndTornLine();
    return true;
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

void JsonLinesFileSink::RotateIfFull(std::uint64_t incoming) {
    if (fd_ < 0 && !Open()) return;
    // With a limit of 100 and 90 bytes present, a line of 10 still fits and one of 11 rotates. An
    // empty file takes a line of any length, as rotating would not help.
    if (size_ == 0 || size_ + incoming <= maxBytes_) return;
    // An open descriptor would follow the renamed file, so it must go before the next Open creates
    // a new one.
    Close();
    int renamed;
    do {
        renamed = calls_.Rename(path_.c_str(), RotatedPath(path_).c_str());
    } while (renamed != 0 && errno == EINTR);
    // After a failed rename the next Open continues the same file past the limit, and the next
    // Write tries to rotate again.
    if (renamed != 0) WarnOnce(std::string("cannot rotate: ") + std::strerror(errno));
}

void JsonLinesFileSink::WarnOnce(const std::string& what) {
    // warned_ is never reset, so later failures are silent even when their cause differs.
    if (warned_) return;
    warned_ = true;
    engine::Log::Warning("analytics file " + path_.string() + ": " + what +
                         "; reports may be lost");
}

}  // namespace Vellmark::Sdk
