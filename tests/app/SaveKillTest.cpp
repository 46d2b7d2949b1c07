// Kills the real game while it saves and starts it again on the same folder: the level it
// shows, the played count, the current level and the gold must agree with one another and
// with the wins before or after the write that the kill cut. Two ways to kill: at each
// durable write of the first levels in turn, just before and just after its rename (the
// store's VELLMARK_SAVE_FAULT hook), and at random moments of an autoplaying game
// (VELLMARK_KILL_ROUNDS of them, 30 by default).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/services/save/TempDir.h"

namespace vellmark {
namespace {

using Vellmark::SaveManager::Testing::ReadBytes;
using Vellmark::SaveManager::Testing::TempDir;

// What a start finds: the store's values on disk, and the level the game then shows.
struct Progress {
    int played = 0;
    int current = 0;
    float gold = 0.0f;
    int label = 0;  // the number of the level loaded at the start
    std::string board;
    int listed = 0;  // levels in the list; past its end the level index loops

    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "{played " << p.played << ", current " << p.current << ", gold " << p.gold
               << ", label " << p.label << ", board " << p.board << "}";
}

class Game {
public:
    explicit Game(const std::filesystem::path& saveDir) : saveDir_(saveDir) {}

    // Starts the game with `args` and the save fault `fault` (none if empty).
    pid_t Start(std::vector<std::string> args, const std::string& fault = {}) const {
        args.insert(args.begin(), VELLMARK_BINARY);
        args.push_back("--save-dir");
        args.push_back(saveDir_.string());
        const std::string out = (saveDir_.parent_path() / "out.txt").string();
        pid_t pid = ::fork();
        if (pid != 0) return pid;
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ::dup2(fd, STDOUT_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(null, STDERR_FILENO);
        if (fault.empty())
            ::unsetenv("VELLMARK_SAVE_FAULT");
        else
            ::setenv("VELLMARK_SAVE_FAULT", fault.c_str(), 1);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }

    static int Wait(pid_t pid) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    }

    std::string Output() const { return ReadBytes(saveDir_.parent_path() / "out.txt"); }

    // Reads the store as the next start will, then starts the game for a few frames.
    Progress NextStart() const {
        Progress p = StoredValues();
        const int status = Wait(Start({"--headless", "--seconds", "0.05"}));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Output();
        // The report's first "frame F: level N loaded (PATH)" line.
        const std::string out = Output();
        const size_t loaded = out.find(" loaded (");
        const size_t number = out.rfind(": level ", loaded);
        const size_t close = out.find(')', loaded);
        if (loaded == std::string::npos || number == std::string::npos ||
            close == std::string::npos) {
            ADD_FAILURE() << "no level loaded: " << out;
            return p;
        }
        p.label = std::stoi(out.substr(number + 8, loaded - number - 8));
        p.board = out.substr(loaded + 9, close - loaded - 9);
        const size_t of = out.find(" of ", out.find("now on level "));
        if (of != std::string::npos) p.listed = std::stoi(out.substr(of + 4));
        return p;
    }

private:
    // The store on disk; what is missing is the game's default. A missing store beside a
    // last good copy is what the next start restores.
    Progress StoredValues() const {
        std::filesystem::path file = saveDir_ / "save.json";
        if (!std::filesystem::exists(file)) file += ".bak";
        Progress p;
        if (!std::filesystem::exists(file)) return p;
        const nlohmann::json values = nlohmann::json::parse(ReadBytes(file)).at("values");
        auto get = [&](const char* key, const char* type, auto fallback) {
            return values.contains(key) ? values.at(key).at(type).get<decltype(fallback)>()
                                        : fallback;
        };
        p.played = get("playedLevelCount", "int", 0);
        p.current = get("currentLevel", "int", 0);
        p.gold = get("goldCurrencyAmount", "float", 0.0f);
        return p;
    }

    std::filesystem::path saveDir_;
};

// Every start seen so far, by the number of levels won: each must be whole (the label one past
// the played count; before the list loops, the level index equal to it) and the same whenever
// the same number of wins is seen again, board included, with more gold for more wins.
class Ledger {
public:
    void Check(const Progress& p, const std::string& when) {
        SCOPED_TRACE(when);
        if (p.played < p.listed) {
            EXPECT_EQ(p.current, p.played) << p;
        }
        EXPECT_GT(p.listed, 0) << p;
        EXPECT_EQ(p.label, p.played + 1) << p;
        auto [it, fresh] = byWins_.emplace(p.played, p);
        EXPECT_EQ(it->second, p) << "an earlier start after " << p.played << " win(s)";
        if (it != byWins_.begin()) {
            EXPECT_LT(std::prev(it)->second.gold, p.gold) << p;
        }
        if (std::next(it) != byWins_.end()) {
            EXPECT_GT(std::next(it)->second.gold, p.gold) << p;
        }
    }
    int MostWins() const { return byWins_.empty() ? 0 : byWins_.rbegin()->first; }

private:
    std::map<int, Progress> byWins_;
};

class SaveKillTest : public ::testing::Test {
protected:
    std::filesystem::path Fresh() {
        std::filesystem::remove_all(dir_ / "save");
        std::filesystem::create_directory(dir_ / "save");
        return dir_ / "save";
    }

    TempDir dir_;
    Ledger ledger_;
};

// The N-th rename of the store, for each N over ten seconds of autoplay: the start after a
// kill just before it sees what the kill just after the one before left.
TEST_F(SaveKillTest, AKillAtEachDurableWriteLeavesTheWinBeforeOrAfterIt) {
    std::optional<Progress> afterPrevious;
    int n = 1;
    for (;; ++n) {
        Progress around[2];
        bool killed = true;
        for (int after = 0; after < 2; ++after) {
            const std::string fault =
                std::string(after ? "kill-after-rename:" : "kill-before-rename:") +
                std::to_string(n);
            Game game(Fresh());
            const int status =
                Game::Wait(game.Start({"--headless", "--seconds", "10", "--autoplay"}, fault));
            killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            if (!killed) break;
            around[after] = game.NextStart();
            ledger_.Check(around[after], fault);
        }
        if (!killed) break;
        if (afterPrevious) {
            EXPECT_EQ(around[0], *afterPrevious) << "write " << n;
        }
        afterPrevious = around[1];
    }
    EXPECT_GE(n, 4) << "ten seconds of play made too few writes to test";
    EXPECT_GE(ledger_.MostWins(), 2);
}

int KillRounds() {
    const char* value = std::getenv("VELLMARK_KILL_ROUNDS");
    return value ? std::atoi(value) : 30;
}

// One save folder played on from kill to kill, each at a random moment (seeded).
TEST_F(SaveKillTest, RandomKillsOfAnAutoplayingGameNeverLeaveAMix) {
    const std::filesystem::path folder = Fresh();
    Game game(folder);
    std::mt19937 random(28);
    std::uniform_int_distribution<int> delayMs(500, 3000);
    const int rounds = KillRounds();
    for (int round = 1; round <= rounds; ++round) {
        const pid_t pid = game.Start({"--headless", "--seconds", "3600", "--autoplay"});
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(pid, SIGKILL);
        Game::Wait(pid);
        ledger_.Check(game.NextStart(), "kill " + std::to_string(round));
        if (HasFailure()) break;
    }
    EXPECT_GE(ledger_.MostWins(), rounds / 10) << "the kills left too little play to test";
}

}  // namespace
}  // namespace vellmark
