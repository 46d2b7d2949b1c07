// The store's writer thread: a burst of saves lands in order and ends with the newest on disk,
// a failed background write is said once and the next write stores the newest values, and a
// flush (at quit, at a scene change, before moving on from a win) waits for a slow disk.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/save/DurableFile.h"
#include "services/save/SaveFormat.h"
#include "services/save/SaveStore.h"
#include "services/save/SaveTransaction.h"
#include "services/save/SaveWriter.h"
#include "tests/services/files/FaultyFileCalls.h"
#include "tests/services/save/LogCapture.h"
#include "tests/services/save/TempDir.h"

namespace Vellmark::SaveManager {
namespace {

using Files::Testing::Call;
using Files::Testing::FaultyFileCalls;
using Testing::LogCapture;
using Testing::ReadBytes;
using Testing::TempDir;

// A write function that holds its first write until Release, so that the snapshots handed
// over meanwhile are known to wait together.
class HeldWrites {
public:
    SaveWriter::WriteFunction Function() {
        return [this](const std::string& bytes) {
            std::unique_lock lock(mutex_);
            written_.push_back(bytes);
            changed_.notify_all();
            changed_.wait(lock, [&] { return released_; });
            return WriteResult{};
        };
    }
    void AwaitFirst() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !written_.empty(); });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> Written() {
        std::lock_guard lock(mutex_);
        return written_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> written_;
    bool released_ = false;
};

// A few waiting snapshots are each written, in order; past them, the newest takes the place
// of the last one waiting.
TEST(SaveWriterTest, ABurstLandsInOrderAndPastTheQueueAsItsNewest) {
    HeldWrites writes;
    SaveWriter writer(writes.Function());
    const std::uint64_t first = writer.Submit("1");
    writes.AwaitFirst();
    std::uint64_t last = first;
    for (int i = 2; i <= 50; ++i)
        last = writer.Submit(std::to_string(i));
    EXPECT_FALSE(writer.Done(first));
    writes.Release();
    writer.Flush();

    static_assert(SaveWriter::MAX_WAITING == 4);
    EXPECT_EQ(writes.Written(), (std::vector<std::string>{"1", "2", "3", "4", "50"}));
    EXPECT_TRUE(writer.Done(first));
    EXPECT_TRUE(writer.Done(last));
    const std::vector<SaveWriter::Outcome> outcomes = writer.TakeOutcomes();
    ASSERT_EQ(outcomes.size(), 5u);
    EXPECT_EQ(outcomes[3].ticket, 4u);
    EXPECT_EQ(outcomes[4].ticket, last);
    EXPECT_TRUE(writer.TakeOutcomes().empty());  // each outcome is taken once
}

TEST(SaveWriterTest, ItsEndWritesWhatStillWaits) {
    HeldWrites writes;
    {
        SaveWriter writer(writes.Function());
        writer.Submit("old");
        writes.AwaitFirst();
        writer.Submit("new");
        writes.Release();
    }
    EXPECT_EQ(writes.Written(), (std::vector<std::string>{"old", "new"}));
}

// Reads the store each rename puts in place: what a crash at that moment would leave.
class RenameWatch final : public Files::FileCalls {
public:
    int Rename(const char* from, const char* to) override {
        DecodeResult decoded = DecodeStore(ReadBytes(from));
        auto it = decoded.values.find("n");
        landed.push_back(it == decoded.values.end() ? 0 : std::get<std::int32_t>(it->second));
        return Files::FileCalls::Rename(from, to);
    }
    std::vector<std::int32_t> landed;  // only the writer's thread touches it before a flush
};

TEST(SaveWriterTest, ABurstOfSavesLandsInOrderAndEndsWithTheNewestOnDisk) {
    TempDir dir;
    LogCapture log;
    RenameWatch watch;
    constexpr std::int32_t SAVES = 300;
    {
        SaveStore store(dir / "save.json", log.Sink(), watch, SaveWrites::Background);
        for (std::int32_t n = 1; n <= SAVES; ++n)
            ASSERT_TRUE(store.Save("n", n));
        store.Flush();
        ASSERT_FALSE(watch.landed.empty());
        EXPECT_EQ(watch.landed.back(), SAVES);
        for (std::size_t i = 1; i < watch.landed.size(); ++i)
            EXPECT_LT(watch.landed[i - 1], watch.landed[i]) << "write " << i;
    }
    SaveStore reopened(dir / "save.json", log.Sink());
    EXPECT_EQ(reopened.Load<std::int32_t>("n", 0), SAVES);
}

// A disk whose syncs take a while, as the slow ones measured do.
class SlowDisk final : public Files::FileCalls {
public:
    int Fsync(int fd) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return Files::FileCalls::Fsync(fd);
    }
};

std::int32_t OnDisk(const std::filesystem::path& file, const char* key) {
    DecodeResult decoded = DecodeStore(ReadBytes(file));
    auto it = decoded.values.find(key);
    return it == decoded.values.end() ? 0 : std::get<std::int32_t>(it->second);
}

TEST(SaveWriterTest, AFlushWaitsForTheSlowDiskAndATransactionLandsWhole) {
    TempDir dir;
    LogCapture log;
    SlowDisk disk;
    SaveStore store(dir / "save.json", log.Sink(), disk, SaveWrites::Background);
    {
        SaveTransaction win(store);
        store.Save<std::int32_t>("level", 4);
        store.Save<std::int32_t>("gold", 300);
        EXPECT_TRUE(win.Commit());
    }
    store.Flush();
    EXPECT_EQ(OnDisk(dir / "save.json", "level"), 4);
    EXPECT_EQ(OnDisk(dir / "save.json", "gold"), 300);
}

TEST(SaveWriterTest, TheStoresEndFlushes) {
    TempDir dir;
    LogCapture log;
    SlowDisk disk;
    {
        SaveStore store(dir / "save.json", log.Sink(), disk, SaveWrites::Background);
        store.Save<std::int32_t>("level", 7);
    }
    EXPECT_EQ(OnDisk(dir / "save.json", "level"), 7);
}

TEST(SaveWriterTest, DeleteAllIsNotUndoneByAWriteUnderWay) {
    TempDir dir;
    LogCapture log;
    SlowDisk disk;
    SaveStore store(dir / "save.json", log.Sink(), disk, SaveWrites::Background);
    store.Save<std::int32_t>("level", 7);
    EXPECT_TRUE(store.DeleteAll());
    store.Flush();
    EXPECT_FALSE(std::filesystem::exists(dir / "save.json"));
}

TEST(SaveWriterTest, AFailedWriteIsSaidOnceAndTheNextOneStoresTheNewestValues) {
    TempDir dir;
    LogCapture log;
    FaultyFileCalls calls;
    SaveStore store(dir / "save.json", log.Sink(), calls, SaveWrites::Background);
    ASSERT_TRUE(store.Save<std::int32_t>("level", 1));
    store.Flush();

    calls.Fail(Call::Rename, 1, ENOSPC);
    store.Save<std::int32_t>("level", 2);
    store.Flush();
    store.Save<std::int32_t>("gold", 50);
    store.Flush();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.All();
    EXPECT_TRUE(log.Has(LogLevel::Error, {"cannot save", "rename"})) << log.All();
    EXPECT_EQ(OnDisk(dir / "save.json", "level"), 1);
    EXPECT_EQ(store.Load<std::int32_t>("level", 0), 2);  // kept for the next write

    calls.Clear();
    store.Save<std::int32_t>("gold", 60);
    store.Flush();
    EXPECT_TRUE(log.Has(LogLevel::Info, {"saving works again"})) << log.All();
    EXPECT_EQ(OnDisk(dir / "save.json", "level"), 2);
    EXPECT_EQ(OnDisk(dir / "save.json", "gold"), 60);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.All();
}

// The game reports each frame: a failure is said without waiting for the next save.
TEST(SaveWriterTest, AFailureIsSaidAtTheReportAfterItWithoutAnotherSave) {
    TempDir dir;
    LogCapture log;
    FaultyFileCalls calls;
    calls.Fail(Call::Fsync, 1, EIO);
    SaveStore store(dir / "save.json", log.Sink(), calls, SaveWrites::Background);
    store.Save<std::int32_t>("level", 3);
    for (int frame = 0; frame < 2000 && log.Count(LogLevel::Error) == 0; ++frame) {
        store.ReportFinishedWrites();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(log.Has(LogLevel::Error, {"cannot save"})) << log.All();
}

TEST(SaveWriterTest, ASaveFolderGoneUnderTheWriterIsMadeAgainAndSaidOnTheStoresThread) {
    TempDir dir;
    LogCapture log;
    const std::filesystem::path folder = dir / "saves";
    std::filesystem::create_directories(folder);
    SaveStore store(folder / "save.json", log.Sink(), Files::FileCalls::Posix(),
                    SaveWrites::Background);
    std::filesystem::remove_all(folder);
    store.Save<std::int32_t>("level", 9);
    store.Flush();
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"was gone; made it again"})) << log.All();
    EXPECT_EQ(OnDisk(folder / "save.json", "level"), 9);
}

}  // namespace
}  // namespace Vellmark::SaveManager
