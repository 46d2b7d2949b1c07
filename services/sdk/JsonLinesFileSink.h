// The analytics file: every report appended as one JSON line to analytics.jsonl.
//
// Each line goes out in a single write() on a descriptor opened with O_APPEND, so a process
// killed mid-write can leave at most its last line short and never damages an earlier one.
// Nothing is buffered in the process. Past `maxBytes` the file becomes analytics.1.jsonl
// (replacing an older one) and a new file begins. The file is opened at the first report, so
// a run that reports nothing leaves nothing behind. If it cannot be opened or written, one
// warning goes to the engine log and reports are dropped until a later open succeeds. A line
// torn by an earlier crash is ended before the first new one, so it never swallows it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "services/files/FileCalls.h"
#include "services/sdk/PublisherSdk.h"

namespace Vellmark::Sdk {

class JsonLinesFileSink final : public ReportSink {
public:
    static constexpr std::uint64_t DEFAULT_MAX_BYTES = 10ull * 1024 * 1024;

    // The file's system calls go through `calls` (tests fail them on purpose).
    JsonLinesFileSink(std::filesystem::path path, std::string sessionId,
                      std::uint64_t maxBytes = DEFAULT_MAX_BYTES,
                      Files::FileCalls& calls = Files::FileCalls::Posix());
    ~JsonLinesFileSink() override;
    JsonLinesFileSink(const JsonLinesFileSink&) = delete;
    JsonLinesFileSink& operator=(const JsonLinesFileSink&) = delete;

    void Write(const Report& report) override;

    // analytics.jsonl -> analytics.1.jsonl
    static std::filesystem::path RotatedPath(const std::filesystem::path& path);

private:
    bool Open();
    void Close();
    void EndTornLine();
    void RotateIfFull(std::uint64_t incoming);
    void WarnOnce(const std::string& what);

    std::filesystem::path path_;
    std::string session_;
    Files::FileCalls& calls_;
    std::uint64_t maxBytes_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    bool warned_ = false;
};

}  // namespace Vellmark::Sdk
