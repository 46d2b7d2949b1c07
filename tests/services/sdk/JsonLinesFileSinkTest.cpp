/*
 * Writes analytics reports as JSON lines to real files in a scratch directory, then reads the
 * bytes back and parses them. The tests send reports through a sink's Write and look at the result
 * with SplitLines and IsWholeReport. They cover the fields of a line, a second run that appends
 * after a torn line, rotation by size, and a path that cannot be opened.
 */
#include "services/sdk/JsonLinesFileSink.h"

#include "services/sdk/ReportFormat.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "tests/services/sdk/AnalyticsLines.h"
#include "tests/services/sdk/ScratchDir.h"

namespace Vellmark::Sdk {
namespace {

using Testing::IsWholeReport;
using Testing::ReadBytes;
using Testing::ScratchDir;
using Testing::SplitLines;
using Testing::WriteBytes;

Report Completed(int level) {
    return {Service::Publisher, ReportKind::LevelCompleted, "", level, {{"moves", "12"}}};
}

TEST(JsonLinesFileSinkTest, EachReportIsOneLineWithTheDocumentedFields) {
    ScratchDir dir;
    {
        // The sink lives in an inner block, so it is destroyed before the file is read and these
        // checks do not depend on when it flushes.
        JsonLinesFileSink sink(dir / "analytics.jsonl", "s1");
        sink.Write(Completed(3));
        sink.Write({Service::Social, ReportKind::AppEvent, "fb_mobile_level_achieved", 0, {}});
        // Written raw, the newline in this name would split the report over two lines and break
        // the count of three below.
        sink.Write({Service::Publisher, ReportKind::Custom, "quote\"and\\slash\n", 2, {}});
    }
    bool endsWhole = false;
    auto lines = SplitLines(ReadBytes(dir / "analytics.jsonl"), &endsWhole);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(endsWhole);
    for (const auto& line : lines)
        EXPECT_TRUE(IsWholeReport(line)) << line;

    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["session"], "s1");
    EXPECT_EQ(first["service"], "publisher");
    EXPECT_EQ(first["kind"], "level_completed");
    EXPECT_EQ(first["name"], "");
    EXPECT_EQ(first["level"], 3);
    EXPECT_EQ(first["parameters"], nlohmann::json({{"moves", "12"}}));
    EXPECT_EQ(first["time"].get<std::string>().back(), 'Z');
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["service"], "social");
    EXPECT_EQ(second["kind"], "app_event");
    EXPECT_EQ(second["name"], "fb_mobile_level_achieved");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "quote\"and\\slash\n");
}

TEST(JsonLinesFileSinkTest, ALaterRunAppendsAndEndsALineTornByACrash) {
    ScratchDir dir;
    const auto path = dir / "analytics.jsonl";
    { JsonLinesFileSink(path, "s1").Write(Completed(1)); }
    std::string firstRun = ReadBytes(path);
    WriteBytes(path, firstRun + "{\"time\":\"2024-06");  // killed in the middle of a line
    { JsonLinesFileSink(path, "s2").Write(Completed(2)); }

    std::string text = ReadBytes(path);
    // rfind from position 0 can match only at the very start, so this checks that the first run's
    // bytes are still there unchanged.
    ASSERT_EQ(text.rfind(firstRun, 0), 0u);
    auto lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(IsWholeReport(lines[0]));
    // The fragment stands on a line of its own: the second run ends it before writing, so a crash
    // costs one line and not the next report as well.
    EXPECT_EQ(lines[1], "{\"time\":\"2024-06");
    EXPECT_TRUE(IsWholeReport(lines[2]));
    EXPECT_EQ(nlohmann::json::parse(lines[2])["session"], "s2");
}

TEST(JsonLinesFileSinkTest, PastTheLimitTheFileIsRotatedAndANewOneBegins) {
    ScratchDir dir;
    const auto path = dir / "analytics.jsonl";
    // A sample line gives the unit for the limit. Levels 1 to 7 are all one digit, so every line
    // written below has the same level width as the sample.
    const std::string oneLine = ToJsonLine(Completed(1), "2024-06-11T09:30:00.125Z", "s");
    // Three lines fit; the fourth would pass the limit.
    JsonLinesFileSink sink(path, "s", oneLine.size() * 3 + oneLine.size() / 2);
    for (int level = 1; level <= 7; ++level)
        sink.Write(Completed(level));

    // Levels 1 to 3 fill the first file, 4 starts the second and 7 the third, yet only one rotated
    // file is kept.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"analytics.1.jsonl", "analytics.jsonl"}));
    auto levels = [](const std::filesystem::path& file) {
        std::vector<int> found;
        for (const auto& line : SplitLines(ReadBytes(file))) {
            found.push_back(nlohmann::json::parse(line)["level"]);
        }
        return found;
    };
    // The second rotation replaced the first rotated file.
    EXPECT_EQ(levels(dir / "analytics.1.jsonl"), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(levels(path), (std::vector<int>{7}));
}

TEST(JsonLinesFileSinkTest, AFileThatCannotBeOpenedWarnsOnceAndDropsReports) {
    ScratchDir dir;
    // A plain file where a directory is needed makes the open fail for every user, which
    // permission bits would not do for root.
    WriteBytes(dir / "blocker", "a file where the folder should be");
    engine::ScopedLogCapture log;
    JsonLinesFileSink sink(dir / "blocker" / "analytics.jsonl", "s");
    sink.Write(Completed(1));
    sink.Write(Completed(2));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "blocker/analytics.jsonl"));
}

}  // namespace
}  // namespace Vellmark::Sdk
