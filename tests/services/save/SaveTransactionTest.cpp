// The store's transactions write a game event's values in one durable write; a store that is
// gone beside its last good copy comes back from it; the writer refuses special files; and a
// save folder deleted while the game runs is made again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

#include "services/save/SaveStore.h"
#include "services/save/SaveTransaction.h"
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
using Testing::WriteBytes;

// Counts the renames that reach the disk: one per durable write of the store.
class CountingCalls final : public Files::FileCalls {
public:
    int Rename(const char* from, const char* to) override {
        ++renames;
        return FileCalls::Rename(from, to);
    }
    int renames = 0;
};

class SaveTransactionTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir_ / "save.json"; }
    std::filesystem::path Backup() const { return dir_ / "save.json.bak"; }
    std::unique_ptr<SaveStore> Open(Files::FileCalls& calls = Files::FileCalls::Posix()) {
        return std::make_unique<SaveStore>(File(), log_.Sink(), calls);
    }
    // What the next start reads.
    std::int32_t StoredInt(const char* key) {
        return SaveStore(File(), log_.Sink()).Load<std::int32_t>(key, -1);
    }

    // The values of a win, saved one by one as the game does.
    static void Win(SaveStore& store, int level) {
        store.Save("playedLevelCount", level);
        store.Save("currentLevel", level);
        store.Save("gold", static_cast<float>(100 * level));
    }

    TempDir dir_;
    LogCapture log_;
};

TEST_F(SaveTransactionTest, AWinIsOneWriteAtTheEndAndNothingBefore) {
    CountingCalls calls;
    auto store = Open(calls);
    {
        SaveTransaction win(*store);
        Win(*store, 1);
        {
            SaveTransaction inner(*store);  // a nested one writes with the outer
            store->Save("interLevelNo", 4);
        }
        EXPECT_EQ(calls.renames, 0);
        EXPECT_FALSE(std::filesystem::exists(File()));
        EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 0), 1) << "memory has it at once";
        EXPECT_TRUE(win.Commit());
    }
    EXPECT_EQ(calls.renames, 1);
    EXPECT_EQ(StoredInt("playedLevelCount"), 1);
    EXPECT_EQ(StoredInt("currentLevel"), 1);
    EXPECT_EQ(StoredInt("interLevelNo"), 4);

    {
        SaveTransaction unchanged(*store);
        Win(*store, 1);
    }
    EXPECT_EQ(calls.renames, 1) << "a transaction that changes nothing writes nothing";
}

TEST_F(SaveTransactionTest, AnExceptionDropsTheTransactionsChanges) {
    CountingCalls calls;
    auto store = Open(calls);
    Win(*store, 1);
    const int before = calls.renames;
    try {
        SaveTransaction win(*store);
        Win(*store, 2);
        store->DeleteKey("gold");
        throw std::runtime_error("the won panel failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(calls.renames, before);
    EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 0), 1);
    EXPECT_EQ(store->Load<float>("gold", 0.0f), 100.0f);
    store->Save("SoundsEnabled", false);  // the next write holds no half of the dropped win
    EXPECT_EQ(StoredInt("playedLevelCount"), 1);
    EXPECT_EQ(StoredInt("currentLevel"), 1);
}

// Whichever call of the one write fails, the disk keeps the state before the win, memory
// keeps the win, and the next write stores the whole of it.
TEST_F(SaveTransactionTest, AFailedCommitLeavesTheWinWholeInMemoryForTheNextWrite) {
    for (Call call : {Call::Open, Call::Write, Call::Fsync, Call::Rename}) {
        SCOPED_TRACE(Files::Testing::CallName(call));
        std::filesystem::remove(File());
        std::filesystem::remove(Backup());
        FaultyFileCalls calls;
        auto store = Open(calls);
        Win(*store, 1);
        calls.Fail(call, 1, EIO);
        SaveTransaction win(*store);
        Win(*store, 2);
        EXPECT_FALSE(win.Commit());
        EXPECT_EQ(StoredInt("currentLevel"), 1);
        EXPECT_EQ(StoredInt("playedLevelCount"), 1);
        calls.Clear();
        EXPECT_TRUE(store->Save("SoundsEnabled", true));
        EXPECT_EQ(StoredInt("currentLevel"), 2);
        EXPECT_EQ(StoredInt("playedLevelCount"), 2);
    }
}

TEST_F(SaveTransactionTest, AMissingStoreIsRestoredFromItsLastGoodCopyWhichStays) {
    Open()->Save("currentLevel", 7);
    Open();  // this start makes the last good copy
    const std::string good = ReadBytes(Backup());
    std::filesystem::remove(File());
    log_.Clear();

    auto store = Open();
    EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 0), 7);
    EXPECT_TRUE(log_.Has(LogLevel::Warning, {File().string(), "missing"})) << log_.All();
    store.reset();
    Open();  // the start after: the backup holds the progress, never defaults
    EXPECT_EQ(ReadBytes(Backup()), good);
    EXPECT_EQ(StoredInt("currentLevel"), 7);
}

TEST_F(SaveTransactionTest, AFreshStartWithoutEitherFileSaysNothing) {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("currentLevel"));
    EXPECT_EQ(log_.Count(LogLevel::Warning) + log_.Count(LogLevel::Error), 0) << log_.All();
}

// A FIFO or a device in the place of the file, its temporary or its backup: the write neither
// blocks nor writes to it nor replaces it, and the error names the file.
struct SpecialKind {
    const char* name;
    mode_t type;
};

void PrintTo(const SpecialKind& c, std::ostream* out) {
    *out << c.name;
}

class SpecialFileWriteTest : public SaveTransactionTest,
                             public ::testing::WithParamInterface<SpecialKind> {};

TEST_P(SpecialFileWriteTest, IsRefusedAndLeftInPlaceNamingIt) {
    for (const char* name : {"save.json", "save.json.tmp", "save.json.bak"}) {
        SCOPED_TRACE(name);
        auto store = Open();
        const std::filesystem::path special = dir_ / name;
        // The null device's numbers: writing to it would lose the save without a word.
        if (::mknod(special.c_str(), GetParam().type | 0600, makedev(1, 3)) != 0)
            GTEST_SKIP() << "cannot make a " << GetParam().name << " here: " << errno;
        log_.Clear();
        const bool saved = store->Save("currentLevel", 3);
        if (std::string(name).find(".bak") == std::string::npos) {
            EXPECT_FALSE(saved);
            EXPECT_TRUE(log_.Has(LogLevel::Error, {special.string(), "not a regular file"}))
                << log_.All();
        } else {
            EXPECT_TRUE(saved);
            store.reset();
            Open();  // refreshing the last good copy is what meets it
            EXPECT_TRUE(log_.Has(LogLevel::Warning, {special.string(), "not a regular file"}))
                << log_.All();
        }
        struct stat info {};
        ASSERT_EQ(::lstat(special.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, GetParam().type) << "left in place";
        std::filesystem::remove(special);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileWriteTest,
                         ::testing::Values(SpecialKind{"Fifo", S_IFIFO},
                                           SpecialKind{"Device", S_IFCHR}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTransactionTest, ASaveFolderDeletedWhileRunningIsMadeAgainWithEverything) {
    const std::filesystem::path folder = dir_ / "profile";
    std::filesystem::create_directory(folder);
    SaveStore store(folder / "save.json", log_.Sink());
    store.Save("currentLevel", 4);
    std::filesystem::remove_all(folder);

    EXPECT_TRUE(store.Save("gold", 250.0f));
    EXPECT_TRUE(log_.Has(LogLevel::Warning, {folder.string(), "made it again"})) << log_.All();
    SaveStore next(folder / "save.json", log_.Sink());
    EXPECT_EQ(next.Load<std::int32_t>("currentLevel", 0), 4);
    EXPECT_EQ(next.Load<float>("gold", 0.0f), 250.0f);
}

}  // namespace
}  // namespace Vellmark::SaveManager
