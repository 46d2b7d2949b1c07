// Saves come before analytics, played through the real game: the autoplay wins level after
// level on a small disk that the analytics file would fill, and on a save folder deleted in
// the middle of the session. Every win must be in the store read back from the disk, and the
// analytics file must stop (once, with one warning) or begin again where a reader finds it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "app/game/GameApp.h"
#include "app/game/tests/ShippedContentCopy.h"
#include "engine/base/Log.h"
#include "services/files/DiskSpace.h"
#include "services/save/SaveManager.h"
#include "services/sdk/JsonLinesFileSink.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/SdkSetup.h"

namespace vellmark {
namespace {

namespace fs = std::filesystem;
using Vellmark::SaveManager::SaveManager;
using Vellmark::Sdk::JsonLinesFileSink;

constexpr std::uint64_t kReserve = 16 * 1024;
constexpr std::uint64_t kAnalyticsRoom = 8 * 1024;  // some forty reports
constexpr int kFramesPerLevel = 60 * 60;            // a minute a level at most

// A small disk that holds the save folder alone: its capacity less the bytes of the folder's
// real files at each query (the app's tests may not use the services' test helpers, which
// have a twin of it).
class SmallDisk final : public Vellmark::Files::DiskSpace {
public:
    SmallDisk(fs::path folder, std::uint64_t capacity)
        : folder_(std::move(folder)), capacity_(capacity) {}
    std::optional<std::uint64_t> FreeBytes(const char*) override {
        std::uint64_t used = 0;
        std::error_code error;
        for (fs::recursive_directory_iterator it(folder_, error), end; !error && it != end;
             it.increment(error))
            if (it->is_regular_file(error)) used += it->file_size(error);
        return used < capacity_ ? capacity_ - used : 0;
    }
    std::uint64_t capacity() const { return capacity_; }

private:
    fs::path folder_;
    std::uint64_t capacity_;
};

// The whole reports in an analytics file, and the levels of its completions.
struct AnalyticsLines {
    int whole = 0;
    int broken = 0;
    std::vector<int> completed;
};

AnalyticsLines ReadAnalytics(const fs::path& file) {
    AnalyticsLines lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto report = nlohmann::json::parse(line, nullptr, false);
        if (!report.is_object()) {
            ++lines.broken;
            continue;
        }
        ++lines.whole;
        if (report.value("kind", "") == "level_completed")
            lines.completed.push_back(report.value("level", 0));
    }
    return lines;
}

class FullDiskRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = std::make_unique<testing::ShippedContentCopy>("fulldisk");
        content->WriteLevelList({"Level02", "Level03"});
        saveDir = content->root() / "save";
        fs::create_directories(saveDir);
    }
    void TearDown() override {
        app.reset();
        Vellmark::Sdk::PublisherSdk::I().Reset();
        content.reset();
    }

    // The game on the save folder, its analytics file on `disk`, keeping `reserve` free.
    void Start(Vellmark::Files::DiskSpace& disk, std::uint64_t reserve) {
        // Writing as the game's own store does, on its thread.
        SaveManager::UseStore(saveDir / "save.json", Vellmark::SaveManager::DEFAULT_WRITES);
        auto& sdk = Vellmark::Sdk::PublisherSdk::I();
        sdk.Reset();
        sdk.AddSink(std::make_unique<JsonLinesFileSink>(
            saveDir / Vellmark::Sdk::ANALYTICS_FILE, "session",
            JsonLinesFileSink::DEFAULT_MAX_BYTES, Vellmark::Files::FileCalls::Posix(), reserve,
            disk));
        GameAppSetup setup;
        setup.content = content->root();
        setup.autoplay = true;
        std::string error;
        app = GameApp::Create(std::move(setup), &error);
        ASSERT_NE(app, nullptr) << error;
    }

    // Plays on until `levels` are won in all; false when the autoplay is stuck.
    bool WinUpTo(int levels) {
        for (long frame = 0; app->watch().levelsWon() < levels && app->autoplayFailure().empty();
             ++frame) {
            if (frame > static_cast<long>(levels) * kFramesPerLevel) return false;
            app->Frame();
        }
        return app->watch().levelsWon() == levels;
    }

    // The played-level count as the next start reads it from the disk.
    int StoredPlayedCount() {
        app.reset();
        SaveManager::UseStore(saveDir / "save.json");
        return SaveManager::LoadValue<std::int32_t>("playedLevelCount", -1);
    }

    // The interstitial cadence warns at every advertisement it shows; these are the sink's.
    int AnalyticsWarnings() {
        int count = 0;
        for (const engine::LogEntry& entry : log->entries)
            count += entry.level == engine::LogLevel::Warning &&
                     entry.Body().find("analytics file") != std::string_view::npos;
        return count;
    }

    engine::ScopedLogCapture log;
    std::unique_ptr<testing::ShippedContentCopy> content;
    fs::path saveDir;
    std::unique_ptr<GameApp> app;
};

TEST_F(FullDiskRunTest, HundredsOfLevelsOnASmallDiskLoseNoneAndAnalyticsStopsOnce) {
    constexpr int kLevels = 300;
    SmallDisk disk(saveDir, kReserve + kAnalyticsRoom);
    Start(disk, kReserve);
    ASSERT_TRUE(WinUpTo(kLevels)) << app->autoplayFailure();
    const auto analytics = saveDir / Vellmark::Sdk::ANALYTICS_FILE;
    const std::uint64_t analyticsBytes = fs::file_size(analytics);
    const std::uint64_t storeBytes = fs::file_size(saveDir / "save.json");

    EXPECT_EQ(StoredPlayedCount(), kLevels) << "every win is in the store";
    AnalyticsLines lines = ReadAnalytics(analytics);
    EXPECT_EQ(lines.broken, 0);
    EXPECT_GT(lines.completed.size(), 5u) << "analytics wrote while there was room";
    EXPECT_LT(lines.completed.size(), static_cast<size_t>(kLevels) / 4) << "and then stopped";
    EXPECT_LE(analyticsBytes, kAnalyticsRoom);
    // A save's temporary file, the store and its backup still fit beside the analytics file.
    EXPECT_LE(analyticsBytes + 3 * storeBytes, disk.capacity());
    EXPECT_EQ(AnalyticsWarnings(), 1) << "one warning, however many reports were dropped";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "kept for saves"));
}

TEST_F(FullDiskRunTest, TheAnalyticsFileBeginsAgainAfterTheSaveFolderIsDeleted) {
    constexpr int kBefore = 20, kLevels = 40;
    Start(Vellmark::Files::DiskSpace::Statvfs(), 0);
    ASSERT_TRUE(WinUpTo(kBefore)) << app->autoplayFailure();
    // Between two writes: remove_all would trip over a temporary file the writer renames.
    SaveManager::Flush();
    fs::remove_all(saveDir);
    ASSERT_TRUE(WinUpTo(kLevels)) << app->autoplayFailure();

    const auto analytics = saveDir / Vellmark::Sdk::ANALYTICS_FILE;
    ASSERT_TRUE(fs::is_regular_file(analytics)) << "the folder and the file are made again";
    AnalyticsLines lines = ReadAnalytics(analytics);
    EXPECT_EQ(lines.broken, 0);
    // The game reports a win as the played count before it plus one; the interstitial
    // cadence's own completions carry its small counter.
    std::sort(lines.completed.begin(), lines.completed.end());
    std::vector<int> wins;
    for (int level = kBefore + 1; level <= kLevels; ++level)
        wins.push_back(level);
    EXPECT_TRUE(
        std::includes(lines.completed.begin(), lines.completed.end(), wins.begin(), wins.end()))
        << "every win after the deletion is reported in the new file";
    EXPECT_FALSE(std::binary_search(lines.completed.begin(), lines.completed.end(), kBefore))
        << "the file is a new one";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "was removed; it begins again"));
    EXPECT_EQ(AnalyticsWarnings(), 0);
    EXPECT_EQ(StoredPlayedCount(), kLevels) << "the wins after the deletion are saved too";
}

}  // namespace
}  // namespace vellmark
