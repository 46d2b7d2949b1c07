// The analytics file: every report appended as one JSON line to analytics.jsonl.
//
// Each line goes out in a single write() on a descriptor opened with O_APPEND, so a process
// killed mid-write can leave at most its last line short and never damages an earlier one.
// Nothing is buffered in the process. Past `maxBytes` the file becomes analytics.1.jsonl
// (replacing an older one) and a new file begins. The file is opened at the first report, so
// a run that reports nothing leaves nothing behind. If it cannot be opened or written, one
// warning goes to the engine log and reports are dropped until a later open succeeds. A line
// torn by an earlier crash is ended before the first new one, so it never swallows it.
//
// Saves come first: the two files together never pass twice `maxBytes` (a rotation that fails
// does not let the file grow on), and no line is written while the disk would be left with
// less than `diskReserve` bytes free; one warning says that reports stop, and they go on once
// there is RESUME_ROOM more than that. A file deleted under the sink (its folder removed) is
// noticed at the next report and made again at its path. Anything at the path but a regular file (a
// FIFO, a device, a symbolic link) is never opened for writing: one warning names it and the sink
// stays off for the rest of the session.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "services/files/DiskSpace.h"
#include "services/files/FileCalls.h"
#include "services/save/SaveFormat.h"
#include "services/sdk/PublisherSdk.h"

namespace Vellmark::Sdk {

// Room a save needs while it is written: the store's temporary file beside the store and its
// backup, each as large as the store lets itself grow.
inline constexpr std::uint64_t SAVE_DISK_RESERVE = 3ull * SaveManager::MAX_STORE_BYTES;

class JsonLinesFileSink final : public ReportSink {
public:
    static constexpr std::uint64_t DEFAULT_MAX_BYTES = 10ull * 1024 * 1024;
    // Free bytes past the reserve that start the reports again once they stopped for space.
    static constexpr std::uint64_t RESUME_ROOM = 64 * 1024;

    // The file's system calls go through `calls` and the free-space query through `disk`
    // (tests fail them, or shrink the disk, on purpose).
    JsonLinesFileSink(std::filesystem::path path, std::string sessionId,
                      std::uint64_t maxBytes = DEFAULT_MAX_BYTES,
                      Files::FileCalls& calls = Files::FileCalls::Posix(),
                      std::uint64_t diskReserve = SAVE_DISK_RESERVE,
                      Files::DiskSpace& disk = Files::DiskSpace::Statvfs());
    ~JsonLinesFileSink() override;
    JsonLinesFileSink(const JsonLinesFileSink&) = delete;
    JsonLinesFileSink& operator=(const JsonLinesFileSink&) = delete;

    void Write(const Report& report) override;

    // analytics.jsonl -> analytics.1.jsonl
    static std::filesystem::path RotatedPath(const std::filesystem::path& path);

private:
    bool Open();
    bool RefuseSpecialFile(int fd);
    void Close();
    void CloseIfRemoved();
    void EndTornLine();
    void RotateIfFull(std::uint64_t incoming);
    void DropRotated();
    std::uint64_t TotalLimit() const;
    bool WithinTotal(std::uint64_t incoming) const;
    bool FitsTotal(std::uint64_t incoming);
    bool RoomOnDisk(std::uint64_t incoming);
    void WarnOnce(const std::string& what);

    std::filesystem::path path_;
    std::string session_;
    Files::FileCalls& calls_;
    Files::DiskSpace& disk_;
    std::uint64_t maxBytes_;
    std::uint64_t diskReserve_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t rotatedSize_ = 0;
    bool warned_ = false;
    bool lowOnDisk_ = false;
    bool refused_ = false;
};

}  // namespace Vellmark::Sdk
