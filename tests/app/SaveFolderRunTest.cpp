// Two vellmark programs on one save folder, as a player starts them. The first autoplays
// headless; once it holds the folder it is paused, so the second surely starts while the
// first runs. The second is turned away with the message and exit code 3, and every file of
// the folder is as the first left it; with --scratch-save the second plays beside it, and
// still the folder is untouched. Resumed, the first finishes, and the next start is where
// the first's report says it stopped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "services/files/SaveFolderLock.h"
#include "tests/app/GameProgram.h"
#include "tests/services/save/TempDir.h"

namespace vellmark {
namespace {

using Vellmark::Files::SaveFolderLock;
using Vellmark::SaveManager::Testing::ReadBytes;
using Vellmark::SaveManager::Testing::TempDir;

using Program = testing::GameProgram;

// Every file of the folder, by name, with its bytes.
std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadBytes(entry.path());
    return files;
}

struct Report {
    int won = -1;
    int level = -1;
};

Report ReadReport(const std::string& out) {
    Report report;
    const size_t at = out.find(" level(s) won, now on level ");
    if (at == std::string::npos) return report;
    const size_t start = out.rfind(", ", at);
    std::sscanf(out.c_str() + start, ", %d level(s) won, now on level %d", &report.won,
                &report.level);
    return report;
}

class SaveFolderRunTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (first.pid > 0 && !firstEnded) {  // a failed test left it running, or paused
            ::kill(first.pid, SIGKILL);
            first.Wait();
        }
    }

    // Until the first has written its pid into the lock file: it holds the folder.
    bool FirstHoldsTheFolder() {
        const std::string pid = std::to_string(first.pid) + "\n";
        for (int poll = 0; poll < 120 * 100; ++poll) {  // a bound on a hung start only
            if (ReadBytes(saves / SaveFolderLock::kFileName) == pid) return true;
            int status = 0;
            if (::waitpid(first.pid, &status, WNOHANG) == first.pid) {
                firstEnded = true;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    TempDir saves, logs;
    Program first;
    bool firstEnded = false;
};

TEST_F(SaveFolderRunTest, ASecondGameOnTheFolderIsTurnedAwayAndTheFirstLosesNothing) {
    const std::string dir = saves.Path().string();
    first = Program::Start(logs.Path(), "first",
                           {"--headless", "--seconds", "40", "--autoplay", "--save-dir", dir});
    ASSERT_GT(first.pid, 0);
    ASSERT_TRUE(FirstHoldsTheFolder()) << first.Err();
    ASSERT_EQ(::kill(first.pid, SIGSTOP), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(first.pid, &status, WUNTRACED), first.pid);
    ASSERT_TRUE(WIFSTOPPED(status));
    const auto before = Files(saves.Path());

    const Program second = Program::Start(
        logs.Path(), "second", {"--headless", "--seconds", "1", "--autoplay", "--save-dir", dir});
    EXPECT_EQ(second.Wait(), 3);
    EXPECT_EQ(second.Err(), "vellmark: the save folder " + dir +
                                " is in use by another game (pid " + std::to_string(first.pid) +
                                "); close it, or start with --scratch-save to play without "
                                "saving\n");
    EXPECT_EQ(second.Out(), "");
    EXPECT_EQ(Files(saves.Path()), before) << "the second game wrote into the first's folder";

    const Program scratch = Program::Start(
        logs.Path(), "scratch",
        {"--headless", "--seconds", "1", "--autoplay", "--scratch-save", "--save-dir", dir});
    EXPECT_EQ(scratch.Wait(), 0) << scratch.Err();
    EXPECT_EQ(ReadReport(scratch.Out()).level, 1) << "a scratch game starts afresh";
    EXPECT_EQ(Files(saves.Path()), before) << "the scratch game wrote into the first's folder";

    ASSERT_EQ(::kill(first.pid, SIGCONT), 0);
    const int firstExit = first.Wait();
    firstEnded = true;
    ASSERT_EQ(firstExit, 0) << first.Err();
    const Report played = ReadReport(first.Out());
    ASSERT_GE(played.won, 2) << first.Out();
    EXPECT_EQ(played.level, 1 + played.won);

    const Program next =
        Program::Start(logs.Path(), "next", {"--headless", "--seconds", "0", "--save-dir", dir});
    ASSERT_EQ(next.Wait(), 0) << next.Err();
    EXPECT_EQ(ReadReport(next.Out()).level, played.level) << next.Out();
}

}  // namespace
}  // namespace vellmark
