// The vellmark program in its --make-daily mode, as the game starts it: the progress lines, the
// board file (the same bytes the level kit makes in this process), nothing left behind in the
// temporary folder or a save folder, and the exit codes of a failure and of a bad command line.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "levelkit/DailyBoard.h"
#include "levelkit/ScratchContent.h"
#include "tests/app/GameProgram.h"
#include "tests/services/save/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Vellmark::SaveManager::Testing::ReadBytes;
using Vellmark::SaveManager::Testing::TempDir;

const fs::path kContent = GAME_CONTENT_DIR;

struct DailyRun {
    int exitCode = -1;
    std::string out, err;
};

// An environment variable set for the scope (the child inherits it), then put back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = ::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class DailyModeRunTest : public ::testing::Test {
protected:
    // The program with `args`, its temporary files and its save folder in folders of the test.
    DailyRun Run(const std::vector<std::string>& args) {
        fs::create_directories(temp);
        ScopedEnv tmp("TMPDIR", temp.string());
        ScopedEnv save("VELLMARK_SAVE_DIR", (dir / "save").string());
        ScopedEnv data("XDG_DATA_HOME", (dir / "data").string());
        const vellmark::testing::GameProgram program =
            vellmark::testing::GameProgram::Start(logs.Path(), "daily", args);
        return {program.Wait(), program.Out(), program.Err()};
    }

    TempDir dir, logs;
    const fs::path temp = dir / "tmp";
};

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(DailyModeRunTest, WritesTheDatesBoardAfterALineATry) {
    const fs::path out = dir / "board.json";
    DailyRun run =
        Run({"--make-daily", "2027-01-04", "--out", out.string(), "--content", kContent.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> lines = LinesOf(run.out);
    ASSERT_GE(lines.size(), 2u) << run.out;
    const int tries = static_cast<int>(lines.size()) - 1;
    for (int t = 1; t <= tries; ++t)
        EXPECT_EQ(lines[t - 1],
                  "daily progress " + std::to_string(t) + " " + std::to_string(kDailyMaxTries));
    EXPECT_EQ(lines.back(), "daily done " + out.string());

    engine::ScopedLogCapture quiet;
    RegisterGameContentTypes();
    ScratchContent scratch(kContent);
    std::string why;
    std::optional<ProvenLevel> here = MakeDailyBoard({2027, 1, 4}, scratch.root(), why);
    ASSERT_TRUE(here) << why;
    EXPECT_EQ(ReadBytes(out), here->text);  // another process, the same bytes
    EXPECT_EQ(here->tries, tries);

    // Only the board in its folder; the scratch content is gone; no save folder was made.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"board.json", "tmp"}));
    EXPECT_TRUE(fs::is_empty(temp));
}

struct BadRun {
    const char* name;
    std::vector<std::string> args;  // OUT and CONTENT stand for the test's paths
    int exitCode;
    const char* says;  // a part of the message on stderr
};

const BadRun kBadRuns[] = {
    {"NotARealDate", {"--make-daily", "2027-02-30", "--out", "OUT"}, 2, "not '2027-02-30'"},
    {"NoDate", {"--make-daily", "--out", "OUT"}, 2, "--make-daily wants a value"},
    {"NoOut", {"--make-daily", "2027-01-04"}, 2, "--make-daily needs --out FILE"},
    {"EmptyOut", {"--make-daily", "2027-01-04", "--out", ""}, 2, "--out wants a value"},
    {"AGameOption",
     {"--make-daily", "2027-01-04", "--out", "OUT", "--level", "3"},
     2,
     "not --level"},
    {"TwoDates",
     {"--make-daily", "2027-01-04", "--make-daily", "2027-01-05", "--out", "OUT"},
     2,
     "given twice"},
    {"NoContent",
     {"--make-daily", "2027-01-04", "--out", "OUT", "--content", "CONTENT"},
     1,
     "daily failed: cannot copy the content"},
    {"OutInAMissingFolder",
     {"--make-daily", "2027-01-04", "--out", "MISSING"},
     1,
     "daily failed: cannot write"},
};

void PrintTo(const BadRun& run, std::ostream* os) {
    *os << run.name;
}

class DailyModeBadRunTest : public DailyModeRunTest,
                            public ::testing::WithParamInterface<BadRun> {};

TEST_P(DailyModeBadRunTest, FailsWithTheReasonAndWritesNothing) {
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        if (arg == "OUT") arg = (dir / "board.json").string();
        if (arg == "MISSING") arg = (dir / "no-such-folder/board.json").string();
        if (arg == "CONTENT") arg = (dir / "no-such-content").string();
    }
    if (std::find(args.begin(), args.end(), "--content") == args.end()) {
        args.push_back("--content");
        args.push_back(kContent.string());
    }
    DailyRun run = Run(args);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("daily done"), std::string::npos) << run.out;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"tmp"});
    EXPECT_TRUE(fs::is_empty(temp));
}

INSTANTIATE_TEST_SUITE_P(Runs, DailyModeBadRunTest, ::testing::ValuesIn(kBadRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
