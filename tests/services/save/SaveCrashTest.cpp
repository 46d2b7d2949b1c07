// Kills a writing process at random moments and checks what the next run finds on disk.
//
// The writer performs one fixed sequence of writes, numbered from 1: write m belongs to step
// s = (m + 3) / 4 and sets, in turn, "n" = s, "sq" = s * s, "half" = s / 2 and "tag" = "step-s".
// After k writes the store must hold exactly the values of the first k writes: that is what a
// prefix means when every write is a separate Save of one key. Since each Save is durable when it
// returns and only one can be in flight, a writer that had finished write r leaves r or r + 1
// writes behind, never fewer and never a mix.

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "services/save/SaveStore.h"
#include "tests/services/save/LogCapture.h"
#include "tests/services/save/TempDir.h"

namespace Vellmark::SaveManager {
namespace {

constexpr const char* KEYS[4] = {"n", "sq", "half", "tag"};
constexpr int MAX_STEP = 46340;  // s * s still fits an int32
constexpr int ROUNDS = 240;
constexpr std::int32_t OPENED = -1;

StoredValue ValueAt(int slot, int step) {
    switch (slot) {
        case 0:
            return step;
        case 1:
            return step * step;
        case 2:
            return static_cast<float>(step) * 0.5f;
        default:
            return "step-" + std::to_string(step);
    }
}

StoredValue Loaded(const SaveStore& store, int slot) {
    switch (slot) {
        case 0:
        case 1:
            return store.Load<std::int32_t>(KEYS[slot], -1);
        case 2:
            return store.Load<float>(KEYS[slot], -1.0f);
        default:
            return store.Load<std::string>(KEYS[slot], "");
    }
}

bool Apply(SaveStore& store, int write) {
    int slot = (write - 1) % 4;
    int step = (write - 1) / 4 + 1;
    return std::visit([&](const auto& value) { return store.Save(KEYS[slot], value); },
                      ValueAt(slot, step));
}

bool HoldsFirstWrites(const SaveStore& store, int writes) {
    for (int slot = 0; slot < 4; ++slot) {
        int step = writes / 4 + (slot < writes % 4 ? 1 : 0);
        if (step == 0) {
            if (store.HasKey(KEYS[slot])) return false;
        } else if (!store.HasKey(KEYS[slot]) ||
                   !SameValue(Loaded(store, slot), ValueAt(slot, step))) {
            return false;
        }
    }
    return true;
}

// How many writes of the sequence the store holds, or -1 if it is not a prefix of it.
int WritesIn(const SaveStore& store) {
    int step = store.Load<std::int32_t>("n", 0);
    if (step == 0) return HoldsFirstWrites(store, 0) ? 0 : -1;
    for (int writes = 4 * (step - 1) + 1; writes <= 4 * step; ++writes) {
        if (HoldsFirstWrites(store, writes)) return writes;
    }
    return -1;
}

void Report(int fd, std::int32_t message) {
    if (::write(fd, &message, sizeof message) != sizeof message) ::_exit(4);
}

// The child: single-threaded, never returns, never runs the parent's exit handlers.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int reportFd) {
    SaveStore store(file, [](LogLevel, const std::string&) {});
    int done = WritesIn(store);
    if (done < 0) ::_exit(2);
    Report(reportFd, OPENED);
    for (int write = done + 1; write <= 4 * MAX_STEP; ++write) {
        if (!Apply(store, write)) ::_exit(3);
        Report(reportFd, write);
    }
    ::_exit(0);
}

// Reads the child's reports into `reports`, up to its first finished write or to the end.
void ReadReports(int fd, std::vector<std::int32_t>& reports, bool stopAtFirstWrite) {
    std::int32_t message = 0;
    while (::read(fd, &message, sizeof message) == sizeof message) {
        reports.push_back(message);
        if (stopAtFirstWrite && message > 0) return;
    }
}

void SleepMicroseconds(int microseconds) {
    timespec delay{0, static_cast<long>(microseconds) * 1000};
    ::nanosleep(&delay, nullptr);
}

TEST(SaveCrashTest, AKilledWriterLeavesAPrefixOfItsWritesAndKeepsEveryFinishedOne) {
    Testing::TempDir dir;
    const std::filesystem::path file = dir / "save.json";
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delay(0, 3000);
    const std::set<std::string> allowed = {"save.json", "save.json.bak"};

    int stored = 0;
    int roundsThatWrote = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunWriter(file, fds[1]);
        }
        ::close(fds[1]);

        // Most rounds let the writer finish one write first so the sequence moves on; every
        // fourth kills it from the fork on, which also hits the open and its backup refresh.
        bool waitForAWrite = round % 4 != 0;
        std::vector<std::int32_t> reports;
        if (waitForAWrite) ReadReports(fds[0], reports, true);
        SleepMicroseconds(delay(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ReadReports(fds[0], reports, false);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "round " << round << ": the writer failed with exit code " << WEXITSTATUS(status);

        int finished = stored;
        for (std::int32_t report : reports)
            finished = std::max(finished, report);
        roundsThatWrote += finished > stored ? 1 : 0;

        Testing::LogCapture log;
        {
            SaveStore store(file, log.Sink());
            int found = WritesIn(store);
            ASSERT_GE(found, 0) << "round " << round << ": the store is not a prefix of the writes";
            ASSERT_TRUE(found == finished || found == finished + 1)
                << "round " << round << ": " << found << " writes stored, " << finished
                << " finished";
            stored = found;
        }
        ASSERT_EQ(log.All(), "") << "round " << round;
        for (const std::string& name : dir.Names()) {
            ASSERT_TRUE(allowed.count(name)) << "round " << round << ": left behind " << name;
        }
    }
    EXPECT_GE(roundsThatWrote, ROUNDS * 3 / 4);
    RecordProperty("writes", stored);
}

}  // namespace
}  // namespace Vellmark::SaveManager
