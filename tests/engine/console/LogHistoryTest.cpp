// The console's log history: what it keeps, and that the log's other sinks and its console
// output go on as before, while it runs and after it goes.
#include <gtest/gtest.h>

#include <memory>

#include "ConsoleFixture.h"
#include "engine/base/Log.h"
#include "engine/console/LogRing.h"

namespace engine {
namespace {

using LogHistoryTest = ConsoleFixture;

TEST_F(LogHistoryTest, KeepsTheLinesWithTheirLevelsInOrder) {
    Log::Info("loaded");
    Log::Warning("slow frame");
    Log::Error("missing sprite");
    std::vector<LogEntry> lines = console->lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "loaded");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_EQ(lines[2].text, "missing sprite");
}

TEST_F(LogHistoryTest, KeepsOnlyTheNewestWhenFull) {
    LogLines(DebugConsole::kCapacity + 25);
    std::vector<LogEntry> lines = console->lines();
    ASSERT_EQ(lines.size(), DebugConsole::kCapacity);
    EXPECT_EQ(lines.front().text, "line 25");
    EXPECT_EQ(lines.back().text, "line 524");
    EXPECT_EQ(console->history()->total(), DebugConsole::kCapacity + 25);
}

TEST(LogRingTest, CopiesAnyStretchAcrossTheWrap) {
    LogRing ring(4);
    for (int i = 0; i < 6; ++i)
        ring.Write({LogLevel::Info, std::to_string(i)});
    std::vector<LogEntry> out;
    // Six writes into four places leave 2, 3, 4 and 5. The first argument counts from the oldest
    // kept entry, so 1 means entry 3, and the stretch to 4 crosses the point where the ring
    // started over.
    ring.CopyLines(1, 2, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].text, "3");
    EXPECT_EQ(out[1].text, "4");
    out.clear();
    ring.CopyLines(2, 10, out);
    ASSERT_EQ(out.size(), 2u) << "stops at the newest";
    EXPECT_EQ(out[1].text, "5");
    out.clear();
    // Index 7 lies past the four kept entries, so nothing is copied. Clearing out first makes the
    // check speak for this call alone.
    ring.CopyLines(7, 1, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(LogHistoryTest, TheEarlierSinkStillGetsEveryEntry) {
    Log::Warning("seen by both");
    // The fixture declares capture before the runtime, so it is the sink already in place when the
    // console adds its own.
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "seen by both"));
    EXPECT_EQ(console->lines().size(), 1u);
}

TEST(LogHistoryLifetimeTest, GoingAwayLeavesTheEarlierSinkAlone) {
    ScopedLogCapture capture;
    std::shared_ptr<const LogRing> history;
    {
        Runtime runtime;
        // The shared pointer keeps the history readable after the runtime and its console are gone
        // at the end of the block.
        history = DebugConsole::Start(runtime).history();
        Log::Info("during");
    }
    Log::Info("after");
    EXPECT_EQ(history->total(), 1u) << "the console's sink is out of the log";
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "during"));
    EXPECT_TRUE(capture->Contains(LogLevel::Info, "after"));

    // The console of a new runtime starts with an empty history: lines logged before it are not
    // among its own.
    Runtime again;
    DebugConsole& fresh = DebugConsole::Start(again);
    Log::Info("new");
    ASSERT_EQ(fresh.lines().size(), 1u);
    EXPECT_EQ(fresh.lines()[0].text, "new");
}

// With no other sink the log writes to stderr; the console only listens, so that goes on.
TEST(LogHistoryLifetimeTest, ConsoleOutputGoesOnWhileItListens) {
    // No fixture here, as its ScopedLogCapture would be another sink and keep the line from
    // stderr.
    Runtime runtime;
    DebugConsole& console = DebugConsole::Start(runtime);
    ::testing::internal::CaptureStderr();
    Log::Warning("still on stderr");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[warning] still on stderr"), std::string::npos) << err;
    EXPECT_EQ(console.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
