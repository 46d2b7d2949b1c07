// Each system call of the analytics append fails in turn, with each error a device can give:
// no earlier line is ever damaged, the report hit is dropped (or kept, where the call is made
// again), one warning says so, and the next report goes through once the fault is gone.
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "services/sdk/JsonLinesFileSink.h"
#include "tests/services/files/FaultyFileCalls.h"
#include "tests/services/sdk/AnalyticsLines.h"
#include "tests/services/sdk/ScratchDir.h"

namespace Vellmark::Sdk {
namespace {

using Files::Testing::Call;
using Files::Testing::FaultyFileCalls;
using Files::Testing::SHORT_WRITE;
using Testing::IsWholeReport;
using Testing::ReadBytes;
using Testing::ScratchDir;
using Testing::SplitLines;

// What became of the report written while the call failed.
enum class Outcome { Kept, Lost };

struct FaultCase {
    Call call;
    int error;
    Outcome report;
    std::string name;
};

// The append opens the file at its first report, writes each line, and renames the file
// aside when it is full.
std::vector<FaultCase> Cases() {
    std::vector<FaultCase> cases;
    for (Call call : {Call::Open, Call::Write, Call::Rename}) {
        for (int error : Files::Testing::ErrorsFor(call)) {
            // A failed rotation appends to the full file instead: nothing is lost.
            bool kept = error == EINTR || call == Call::Rename;
            cases.push_back({call, error, kept ? Outcome::Kept : Outcome::Lost,
                             Files::Testing::FaultName(Files::Testing::CallName(call), error)});
        }
    }
    return cases;
}

Report Completed(int level) {
    return {Service::Publisher, ReportKind::LevelCompleted, "", level, {}};
}

// The levels of the whole reports in both files, the rotated one first, and how many lines
// are not whole reports.
std::vector<int> Levels(const std::filesystem::path& path, int* broken) {
    std::vector<int> levels;
    *broken = 0;
    for (const auto& file : {JsonLinesFileSink::RotatedPath(path), path}) {
        if (!std::filesystem::exists(file)) continue;
        for (const std::string& line : SplitLines(ReadBytes(file))) {
            if (IsWholeReport(line))
                levels.push_back(nlohmann::json::parse(line)["level"].get<int>());
            else
                ++*broken;
        }
    }
    return levels;
}

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class AnalyticsFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AnalyticsFaultTest, EarlierLinesSurviveAndLaterReportsGoThrough) {
    const FaultCase& c = GetParam();
    ScratchDir dir;
    const auto path = dir / "analytics.jsonl";
    {  // an earlier run's three lines
        JsonLinesFileSink earlier(path, "s0");
        for (int level = 1; level <= 3; ++level)
            earlier.Write(Completed(level));
    }
    const auto lineBytes = std::filesystem::file_size(path) / 3;
    // Full at three and a half lines: the first report of this run rotates the file.
    FaultyFileCalls calls;
    JsonLinesFileSink sink(path, "s1", lineBytes * 7 / 2, calls);
    engine::ScopedLogCapture log;

    calls.Fail(c.call, 1, c.error);
    sink.Write(Completed(4));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), c.error == EINTR ? 0u : 1u);
    calls.Clear();
    sink.Write(Completed(5));
    sink.Write(Completed(6));

    int broken = 0;
    std::vector<int> expected = c.report == Outcome::Kept ? std::vector<int>{1, 2, 3, 4, 5, 6}
                                                          : std::vector<int>{1, 2, 3, 5, 6};
    EXPECT_EQ(Levels(path, &broken), expected);
    // A short write leaves its torn line, which readers skip; it swallows no other line.
    EXPECT_EQ(broken, c.error == SHORT_WRITE ? 1 : 0);
    EXPECT_LE(log->Count(engine::LogLevel::Warning), 1u) << "the warning is given once";
}

INSTANTIATE_TEST_SUITE_P(EveryCallEveryError, AnalyticsFaultTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Vellmark::Sdk
