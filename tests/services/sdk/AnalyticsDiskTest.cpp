// Saves come before analytics: the analytics file leaves the save its room on a small disk,
// keeps to its size when rotation fails, starts again when its folder is deleted under it,
// and never opens a FIFO, a link or a folder in its place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "services/sdk/JsonLinesFileSink.h"
#include "services/sdk/ReportFormat.h"
#include "tests/services/files/FaultyFileCalls.h"
#include "tests/services/files/SmallDisk.h"
#include "tests/services/sdk/AnalyticsLines.h"
#include "tests/services/sdk/ScratchDir.h"

namespace Vellmark::Sdk {
namespace {

namespace fs = std::filesystem;
using Files::Testing::Call;
using Files::Testing::FaultyFileCalls;
using Files::Testing::SmallDisk;
using Testing::IsWholeReport;
using Testing::ReadBytes;
using Testing::ScratchDir;
using Testing::SplitLines;
using Testing::WriteBytes;

// Free bytes the first test has the sink leave on the disk. The other tests pass 0, so this limit
// plays no part in them.
constexpr std::uint64_t kReserve = 4096;

// The number of digits in the level sets the length of the line: 10 to 99 give equal lines, 1 to 9
// give a line one byte shorter. The size sums below count on two digits.
Report Completed(int level) {
    return {Service::Publisher, ReportKind::LevelCompleted, "", level, {}};
}

// Every line has the same length: the time and the session are fixed-width.
std::uint64_t LineBytes() {
    // Holds for sinks whose session is "s", like those here. Another session name there would
    // shift every limit worked out from this length.
    return ToJsonLine(Completed(10), "2024-06-11T09:30:00.125Z", "s").size();
}

// The levels of the file's lines; a line that is not a whole report counts as -1.
std::vector<int> Levels(const fs::path& file) {
    // A missing file gives an empty list, the same as an empty file. The -1 matches no level a
    // test expects, so a torn line fails the comparison instead of being skipped.
    std::vector<int> levels;
    if (!fs::exists(file)) return levels;
    for (const std::string& line : SplitLines(ReadBytes(file)))
        levels.push_back(IsWholeReport(line) ? nlohmann::json::parse(line)["level"].get<int>()
                                             : -1);
    return levels;
}

TEST(AnalyticsDiskTest, ReportsStopAtTheSaveReserveWithOneWarningAndGoOnWhenThereIsRoom) {
    ScratchDir dir;
    const auto path = dir / "analytics.jsonl";
    // Twice RESUME_ROOM, so that deleting this one file later frees more than that much in a
    // single step.
    const std::uint64_t other = 2 * JsonLinesFileSink::RESUME_ROOM;
    WriteBytes(dir / "other", std::string(other, 'x'));
    // Room above the reserve for three lines and one a byte shorter, besides the other file.
    SmallDisk disk(dir.Path(), kReserve + other + 4 * LineBytes() - 1);
    JsonLinesFileSink sink(path, "s", JsonLinesFileSink::DEFAULT_MAX_BYTES,
                           Files::FileCalls::Posix(), kReserve, disk);
    engine::ScopedLogCapture log;
    for (int level = 10; level < 20; ++level)
        sink.Write(Completed(level));
    // After 10, 11 and 12 the room above the reserve is one line less a byte. Level 13 needs a
    // whole line and stops the sink; this one-digit line is exactly as long as the room left, so
    // only the stopped state can keep it out.
    sink.Write(Completed(1));  // would just fit, but stopped is stopped
    sink.Write(Completed(20));
    EXPECT_EQ(Levels(path), (std::vector<int>{10, 11, 12}));
    EXPECT_GE(*disk.FreeBytes(""), kReserve) << "the save's room is left";
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, path.string()));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "kept for saves"));

    fs::remove(dir / "other");  // room again
    sink.Write(Completed(21));
    sink.Write(Completed(22));
    // Reports dropped while stopped are not caught up on: the file goes from 12 straight to 21.
    EXPECT_EQ(Levels(path), (std::vector<int>{10, 11, 12, 21, 22}));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
}

TEST(AnalyticsDiskTest, TheTwoFilesKeepToTwiceTheRotationSize) {
    ScratchDir dir;
    const auto path = dir / "analytics.jsonl";
    const auto rotated = JsonLinesFileSink::RotatedPath(path);
    // Three and a half lines: three fit and the fourth calls for a rotation. Levels 10 to 12 fill
    // the file, 13 starts the next one, and after 29 the file holds 28 and 29 beside a rotated 25
    // to 27.
    const std::uint64_t maxBytes = LineBytes() * 7 / 2;
    FaultyFileCalls calls;
    JsonLinesFileSink sink(path, "s", maxBytes, calls, 0);
    engine::ScopedLogCapture log;
    // The rotated file is missing until the first rotation, and file_size throws for a missing
    // file. The main file gets no such check, so call this only after a write.
    auto total = [&] {
        return fs::file_size(path) + (fs::exists(rotated) ? fs::file_size(rotated) : 0);
    };

    for (int level = 10; level < 30; ++level) {  // rotating as it should
        sink.Write(Completed(level));
        ASSERT_LE(total(), 2 * maxBytes) << "at level " << level;
    }
    calls.Fail(Call::Rename, 1, EACCES);  // and then never again
    for (int level = 30; level < 50; ++level) {
        sink.Write(Completed(level));
        ASSERT_LE(total(), 2 * maxBytes) << "at level " << level;
    }
    // Level 30 is the file's third line. Level 31 needs a rotation, which fails, but three rotated
    // lines and four here make seven, just the sum allowed. From 32 on an eighth line would break
    // it, so those reports are dropped.
    EXPECT_EQ(Levels(path), (std::vector<int>{28, 29, 30, 31})) << "grew on while the sum allowed";
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);

    calls.Clear();  // the file that grew is rotated, and the reports go on
    sink.Write(Completed(50));
    sink.Write(Completed(51));
    EXPECT_LE(total(), 2 * maxBytes);
    EXPECT_EQ(Levels(path).back(), 51);
}

// Unlike the test above, no rotated file ever exists while the renames fail, so the main file
// alone can reach seven lines, levels 10 to 16, and 17 to 19 are dropped.
TEST(AnalyticsDiskTest, AFileThatGrewToTheWholeSumIsRotatedAndTheReportsGoOn) {
    ScratchDir dir;
    const auto path = dir / "analytics.jsonl";
    FaultyFileCalls calls;
    JsonLinesFileSink sink(path, "s", LineBytes() * 7 / 2, calls, 0);
    calls.Fail(Call::Rename, 1, EACCES);  // from the start: the file alone takes the sum
    for (int level = 10; level < 20; ++level)
        sink.Write(Completed(level));
    ASSERT_EQ(Levels(path).size(), 7u);

    calls.Clear();
    // The file already fills the sum, so a sink that checked the sum before trying the rotation
    // again would drop this report and every later one.
    sink.Write(Completed(20));
    sink.Write(Completed(21));
    EXPECT_EQ(Levels(path), (std::vector<int>{20, 21})) << "not dropped for want of room";
    // Two new lines leave room for five at most in the rotated file, so the seven-line file may
    // not be kept whole beside them.
    EXPECT_LE(fs::file_size(path) + (fs::exists(JsonLinesFileSink::RotatedPath(path))
                                         ? fs::file_size(JsonLinesFileSink::RotatedPath(path))
                                         : 0),
              LineBytes() * 7);
}

struct FolderCase {
    const char* name;
    void (*remove)(const fs::path& folder, const fs::path& file);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failure would print the parameter as raw bytes.
void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class AnalyticsRemovedTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(AnalyticsRemovedTest, TheFileBeginsAgainAtItsPathAtTheNextReport) {
    ScratchDir dir;
    const auto folder = dir / "save";
    const auto path = folder / "analytics.jsonl";
    // The folder is not created here, so making it falls to the sink from the start, not only
    // after the removal.
    JsonLinesFileSink sink(path, "s", JsonLinesFileSink::DEFAULT_MAX_BYTES,
                           Files::FileCalls::Posix(), 0);
    engine::ScopedLogCapture log;
    sink.Write(Completed(1));
    sink.Write(Completed(2));
    GetParam().remove(folder, path);
    ASSERT_FALSE(fs::exists(path));

    sink.Write(Completed(3));
    sink.Write(Completed(4));
    // On POSIX a descriptor still open on a deleted file takes writes without an error, and they
    // are lost with it. Reading back through the path is what tells a new file from such writes.
    EXPECT_EQ(Levels(path), (std::vector<int>{3, 4})) << "written where a reader finds them";
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    FolderOrFile, AnalyticsRemovedTest,
    ::testing::Values(FolderCase{"TheFolder", [](const fs::path& folder,
                                                 const fs::path&) { fs::remove_all(folder); }},
                      FolderCase{"TheFile",
                                 [](const fs::path&, const fs::path& file) { fs::remove(file); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpecialCase {
    const char* name;
    void (*make)(const fs::path& path, const fs::path& elsewhere);
};

void PrintTo(const SpecialCase& c, std::ostream* os) {
    *os << c.name;
}

class AnalyticsSpecialFileTest : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(AnalyticsSpecialFileTest, IsRefusedWithOneWarningAndAnalyticsStaysOff) {
    ScratchDir dir;
    const auto path = dir / "analytics.jsonl";
    const auto elsewhere = dir / "elsewhere.txt";
    WriteBytes(elsewhere, "not analytics");
    GetParam().make(path, elsewhere);
    // A reader on the FIFO sees what would have been written into it, without blocking.
    const int reader =
        fs::is_fifo(path) ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    // Capturing starts before the sink is built, so a warning from its constructor counts towards
    // the one allowed as well.
    engine::ScopedLogCapture log;
    {
        // The inner scope ends the sink before the checks, so they also cover whatever its
        // destructor writes or logs.
        JsonLinesFileSink sink(path, "s", JsonLinesFileSink::DEFAULT_MAX_BYTES,
                               Files::FileCalls::Posix(), 0);
        for (int level = 1; level <= 3; ++level)
            sink.Write(Completed(level));
        // For the link this removes the link itself and leaves its target. With the path free, a
        // sink that tried again would create a file for level 4.
        fs::remove_all(path);  // gone, yet the session's analytics stays off
        sink.Write(Completed(4));
    }
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, path.string() + " is not a regular file"));
    // symlink_status does not follow links, so even a dangling link at the path would be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_EQ(ReadBytes(elsewhere), "not analytics");
    if (reader >= 0) {
        char byte;
        // An empty FIFO gives 0 when no writer has it open and -1 when one does; 1 would mean a
        // byte got in. The descriptor still works after the name is removed.
        EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing went into the FIFO";
        ::close(reader);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, AnalyticsSpecialFileTest,
    ::testing::Values(SpecialCase{"Fifo",
                                  [](const fs::path& path, const fs::path&) {
                                      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
                                  }},
                      SpecialCase{"LinkToAFile",
                                  [](const fs::path& path, const fs::path& elsewhere) {
                                      // The target exists and can be written, so a sink that
                                      // followed the link would add its lines to that file.
                                      fs::create_symlink(elsewhere, path);
                                  }},
                      SpecialCase{"Folder", [](const fs::path& path,
                                               const fs::path&) { fs::create_directory(path); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vellmark::Sdk
