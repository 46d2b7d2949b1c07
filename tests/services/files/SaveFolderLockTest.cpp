// The save folder's lock: a second take is turned away and names the holder, without touching
// the holder's lock; the lock goes with its holder, also when the holder is killed; a lock file
// that is not a regular file is never opened through.
#include "services/files/SaveFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/services/save/TempDir.h"

namespace Vellmark::Files {
namespace {

using Outcome = SaveFolderLock::Outcome;
using Vellmark::SaveManager::Testing::ReadBytes;
using Vellmark::SaveManager::Testing::TempDir;
using Vellmark::SaveManager::Testing::WriteBytes;

std::string PidLine(long pid) {
    return std::to_string(pid) + "\n";
}

TEST(SaveFolderLockTest, ASecondTakeIsTurnedAwayAndTheFirstKeepsItUntilItGoes) {
    TempDir folder;
    SaveFolderLock::Attempt first = SaveFolderLock::Take(folder.Path());
    ASSERT_EQ(first.outcome, Outcome::Held);
    ASSERT_TRUE(first.lock);
    EXPECT_EQ(first.lock->FilePath(), folder / SaveFolderLock::kFileName);
    EXPECT_EQ(ReadBytes(folder / SaveFolderLock::kFileName), PidLine(::getpid()));

    for (int again = 0; again < 2; ++again) {
        SaveFolderLock::Attempt second = SaveFolderLock::Take(folder.Path());
        EXPECT_EQ(second.outcome, Outcome::InUse);
        EXPECT_FALSE(second.lock);
        EXPECT_EQ(second.holderPid, ::getpid());
    }
    // Turned away twice, the holder's file and lock are as they were.
    EXPECT_EQ(ReadBytes(folder / SaveFolderLock::kFileName), PidLine(::getpid()));

    first.lock.reset();
    SaveFolderLock::Attempt third = SaveFolderLock::Take(folder.Path());
    EXPECT_EQ(third.outcome, Outcome::Held);
    EXPECT_TRUE(third.lock);
}

// A game that was killed holding the folder leaves its file, not its lock; a stale pid in the
// file is written over by the next holder.
TEST(SaveFolderLockTest, AKilledHolderLetsItGo) {
    TempDir folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveFolderLock::Attempt held = SaveFolderLock::Take(folder.Path());
        const char told = held.outcome == Outcome::Held ? 'y' : 'n';
        (void)!::write(ready[1], &told, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char told = 0;
    ASSERT_EQ(::read(ready[0], &told, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(told, 'y');

    SaveFolderLock::Attempt whileAlive = SaveFolderLock::Take(folder.Path());
    EXPECT_EQ(whileAlive.outcome, Outcome::InUse);
    EXPECT_EQ(whileAlive.holderPid, child);

    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    SaveFolderLock::Attempt after = SaveFolderLock::Take(folder.Path());
    EXPECT_EQ(after.outcome, Outcome::Held);
    EXPECT_EQ(ReadBytes(folder / SaveFolderLock::kFileName), PidLine(::getpid()));
}

struct SpecialCase {
    const char* name;
    std::function<void(const TempDir&, const std::filesystem::path& lockFile)> make;
};

// Each is refused without blocking (a FIFO opened for reading would wait for a writer) and
// without writing through it.
TEST(SaveFolderLockTest, ALockFileThatIsNotARegularFileIsRefused) {
    const SpecialCase cases[] = {
        {"a symbolic link to a player's file",
         [](const TempDir& dir, const std::filesystem::path& lock) {
             WriteBytes(dir / "elsewhere", "keep me");
             std::filesystem::create_symlink(dir / "elsewhere", lock);
         }},
        {"a dangling symbolic link",
         [](const TempDir& dir, const std::filesystem::path& lock) {
             std::filesystem::create_symlink(dir / "nothing", lock);
         }},
        {"a FIFO",
         [](const TempDir&, const std::filesystem::path& lock) {
             ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
         }},
        {"a folder",
         [](const TempDir&, const std::filesystem::path& lock) {
             std::filesystem::create_directory(lock);
         }},
    };
    for (const SpecialCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const std::filesystem::path lock = folder / SaveFolderLock::kFileName;
        c.make(folder, lock);
        SaveFolderLock::Attempt attempt = SaveFolderLock::Take(folder.Path());
        EXPECT_EQ(attempt.outcome, Outcome::Refused);
        EXPECT_FALSE(attempt.lock);
        EXPECT_FALSE(std::filesystem::exists(folder / "nothing"));
        if (std::filesystem::exists(folder / "elsewhere")) {
            EXPECT_EQ(ReadBytes(folder / "elsewhere"), "keep me");
        }
    }
}

TEST(SaveFolderLockTest, AFolderThatIsNotThereCannotBeLockedAndSaysWhy) {
    TempDir parent;
    SaveFolderLock::Attempt attempt = SaveFolderLock::Take(parent / "gone");
    EXPECT_EQ(attempt.outcome, Outcome::Unavailable);
    EXPECT_FALSE(attempt.lock);
    EXPECT_NE(attempt.reason.find("No such file"), std::string::npos) << attempt.reason;
}

}  // namespace
}  // namespace Vellmark::Files
