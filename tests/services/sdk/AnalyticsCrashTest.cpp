// Kills a process that is appending reports at random moments and checks the file it leaves:
// what was there before is untouched, and every new line but possibly the last is whole.

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>

#include "services/sdk/JsonLinesFileSink.h"
#include "tests/services/sdk/AnalyticsLines.h"
#include "tests/services/sdk/ScratchDir.h"

namespace Vellmark::Sdk {
namespace {

using Testing::IsWholeReport;
using Testing::ReadBytes;
using Testing::ScratchDir;
using Testing::SplitLines;

constexpr int ROUNDS = 120;

// Far above what the rounds write, so the file is never rotated away under the check: on a
// busy machine the kill comes late and a round writes more.
constexpr std::uint64_t NEVER_ROTATE = 1ull << 40;

// The child: writes reports with parameters of varying length until it is killed.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int round, int readyFd) {
    JsonLinesFileSink sink(file, "round-" + std::to_string(round), NEVER_ROTATE);
    for (int i = 0;; ++i) {
        Report report{Service::Publisher, ReportKind::Custom, "crash_probe", i, {}};
        report.parameters["padding"] = std::string(static_cast<size_t>(i % 300), 'p');
        sink.Write(report);
        if (i == 0 && ::write(readyFd, "x", 1) != 1) ::_exit(4);
    }
}

void SleepMicroseconds(int microseconds) {
    timespec delay{0, static_cast<long>(microseconds) * 1000};
    ::nanosleep(&delay, nullptr);
}

TEST(AnalyticsCrashTest, AKilledWriterLeavesEarlierLinesWholeAndTearsAtMostItsLast) {
    ScratchDir dir;
    const auto file = dir / "analytics.jsonl";
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delay(0, 2000);
    std::string before;
    size_t wholeLines = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunWriter(file, round, fds[1]);
        }
        ::close(fds[1]);
        char ready = 0;
        ASSERT_EQ(::read(fds[0], &ready, 1), 1) << "round " << round;
        ::close(fds[0]);
        SleepMicroseconds(delay(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself";

        std::string after = ReadBytes(file);
        ASSERT_EQ(after.compare(0, before.size(), before), 0)
            << "round " << round << ": an earlier run's bytes changed";
        std::string added = after.substr(before.size());
        // A torn line of the previous round is ended by a lone "\n" before the new lines.
        if (!before.empty() && before.back() != '\n') {
            ASSERT_EQ(added.front(), '\n') << "round " << round;
            added.erase(0, 1);
        }
        bool endsWhole = false;
        auto lines = SplitLines(added, &endsWhole);
        ASSERT_FALSE(lines.empty()) << "round " << round;
        for (size_t i = 0; i < lines.size(); ++i) {
            bool last = i + 1 == lines.size();
            if (last && !endsWhole) continue;
            ASSERT_TRUE(IsWholeReport(lines[i]))
                << "round " << round << ", line " << i << ": " << lines[i];
        }
        wholeLines += lines.size() - (endsWhole ? 0 : 1);
        before = after;
    }
    EXPECT_GE(wholeLines, static_cast<size_t>(ROUNDS));
    RecordProperty("lines", static_cast<int>(wholeLines));
}

}  // namespace
}  // namespace Vellmark::Sdk
