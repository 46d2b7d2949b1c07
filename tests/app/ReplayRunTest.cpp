// The vellmark program replaying recorded sessions: the committed one ends as it was recorded,
// a tap moved off its screw is caught at the frame it lands, a session recorded on a saved
// game replays from that save without touching it, and a file the game cannot replay (other
// content, a cut line) is refused with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/GameProgram.h"
#include "tests/services/save/TempDir.h"

namespace vellmark {
namespace {

using Vellmark::SaveManager::Testing::ReadBytes;
using Vellmark::SaveManager::Testing::TempDir;

// Built from the source directory, so the tests find it from any working directory.
const std::filesystem::path kSession =
    std::filesystem::path(GAME_SOURCE_DIR) / "tests/app/sessions/three-levels.jsonl";

// The tests below tell three exit codes apart: 0 when the replay matches, 1 when it differs from
// the recording, 2 when the file is refused. -1 means the program did not start or did not exit by
// itself.
struct GameRun {
    int exitCode = -1;
    std::string out, err;
};

// The program with `args`, to the end; its output kept in `logs`.
GameRun RunGame(const TempDir& logs, const std::vector<std::string>& args) {
    const testing::GameProgram program = testing::GameProgram::Start(logs.Path(), "run", args);
    GameRun run;
    // The output files are complete only once the program has ended, so the wait comes before
    // reading. They are read at once because the next run in the same test uses the name "run"
    // again and overwrites them.
    run.exitCode = program.Wait();
    run.out = program.Out();
    run.err = program.Err();
    return run;
}

// One JSON value per line. A line that does not parse, an empty one included, throws and so fails
// the test.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The reverse of Lines in content, though not byte for byte: plain json writes the members of an
// object sorted by name.
std::string Join(const std::vector<nlohmann::json>& lines) {
    std::string text;
    for (const nlohmann::json& line : lines)
        text += line.dump() + "\n";
    return text;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class ReplayRunTest : public ::testing::Test {
protected:
    // `content` is the shipped content unless a test passes a folder of its own.
    GameRun Replay(const std::filesystem::path& file,
                   const std::string& content = GAME_CONTENT_DIR) {
        return RunGame(logs, {"--headless", "--replay", file.string(), "--content", content});
    }
    TempDir logs;
};

// Takes the expected result from the recording's own last line, so a session made again needs no
// new numbers here: in "d" the first number is the level reached and the second the levels won.
TEST_F(ReplayRunTest, TheCommittedSessionEndsAsRecorded) {
    const std::vector<nlohmann::json> lines = Lines(ReadBytes(kSession));
    ASSERT_TRUE(lines.back().contains("end")) << "the committed session ended cleanly";
    const nlohmann::json& end = lines.back()["end"]["d"];
    ASSERT_GE(end[1].get<int>(), 3) << "the session wins several levels";

    GameRun run = Replay(kSession);
    // A refused file is told apart from a replay that went wrong, since the remedy is different.
    ASSERT_NE(run.exitCode, 2) << run.err
                               << "\nA change to content/ needs the session made again "
                                  "(README, \"Recorded sessions\").";
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("the same as recorded"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(std::to_string(end[1].get<int>()) + " level(s) won, now on level " +
                           std::to_string(end[0].get<int>())),
              std::string::npos)
        << run.out;
}

// The first screw tapped out on level 2, its tap moved to a corner where nothing is: the
// screw stays in, which the replay sees at that very frame.
TEST_F(ReplayRunTest, ATapMovedOffItsScrewIsCaughtAtTheFrameItLands) {
    std::vector<nlohmann::json> lines = Lines(ReadBytes(kSession));
    size_t moved = 0;
    nlohmann::json digest = lines[1]["d"];
    for (size_t i = 2; i < lines.size() && !moved; ++i) {
        // A line without "d" leaves the last known digest standing, so the comparison reaches back
        // over such lines.
        if (!lines[i].contains("d")) continue;
        const nlohmann::json before = std::exchange(digest, lines[i]["d"]);
        // A screw counts as out when both digests are on level 2 and the third number falls, for
        // instance from [2, 1, 8] to [2, 1, 7]. Asking for level 2 on both sides keeps a level
        // change from passing as a screw.
        bool screwOut = digest[0] == 2 && before[0] == 2 && digest[2] < before[2];
        // The line also needs events of its own, or there would be no tap in it to move.
        if (!screwOut || !lines[i].contains("e")) continue;
        for (nlohmann::json& e : lines[i]["e"])
            if (e.contains("x")) e["x"] = e["y"] = 2.0;
        // Ends the loop after one change, so the recording differs from the original at this line
        // only. Index 0 is not visited, which leaves 0 free to mean "none found".
        moved = i;
    }
    ASSERT_NE(moved, 0u) << "a tap on level 2";
    const int tapFrame = lines[moved]["f"].get<int>();

    const std::filesystem::path changed = logs / "moved-tap.jsonl";
    WriteText(changed, Join(lines));
    GameRun run = Replay(changed);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    const std::string expected = changed.string() + ": the replay differs at frame " +
                                 std::to_string(tapFrame) + " (line " +
                                 std::to_string(tapFrame + 2) + "): recorded level 2";
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
}

// Plays two sittings on one save folder and records only the second, so the recording has to carry
// the save it started from.
TEST_F(ReplayRunTest, ASessionOnASavedGameReplaysFromThatSaveAndLeavesItAlone) {
    const std::filesystem::path saves = logs / "saves";
    const std::vector<std::string> play = {"--headless", "--autoplay", "--seconds",
                                           "9",          "--save-dir", saves.string()};
    ASSERT_EQ(RunGame(logs, play).exitCode, 0) << "the first sitting";
    const std::filesystem::path second = logs / "second.jsonl";
    std::vector<std::string> recorded = play;
    recorded.insert(recorded.end(), {"--record", second.string()});
    ASSERT_EQ(RunGame(logs, recorded).exitCode, 0) << "the second sitting";
    // Read after the second sitting and before the replay, so it serves twice: as the save the
    // recording should end with, and as the state the replay must leave untouched.
    const std::string saveAfter = ReadBytes(saves / "save.json");
    const std::vector<nlohmann::json> lines = Lines(ReadBytes(second));
    EXPECT_TRUE(lines.front()["save"].is_string()) << "the first sitting's save is the start";
    EXPECT_EQ(lines.back()["end"]["save"], saveAfter);
    // The first digest shows that the recorded sitting really went on from the save; a fresh start
    // would be on level 1.
    EXPECT_GT(lines[1]["d"][0].get<int>(), 1) << "the second sitting starts past level 1";

    GameRun run = Replay(second);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("the same as recorded"), std::string::npos) << run.out;
    EXPECT_EQ(ReadBytes(saves / "save.json"), saveAfter) << "a replay plays on a copy";
}

TEST_F(ReplayRunTest, ASessionRecordedOnOtherContentIsRefused) {
    // The change is made to a copy, so the shipped content stays as it is for the other tests.
    const std::filesystem::path content = logs / "content";
    std::filesystem::copy(GAME_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // A space at the end leaves the JSON's meaning as it was, so the refusal has to come from the
    // file's text and not from its parsed values.
    std::ofstream(content / "levels/levels.json", std::ios::app) << " ";
    GameRun run = Replay(kSession, content.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("was recorded on other content"), std::string::npos) << run.err;
}

TEST_F(ReplayRunTest, ACutRecordingIsRefusedNamingItsLastLine) {
    std::string text = ReadBytes(kSession);
    // Counted before the cut, while the last line still has its newline. With 12 lines, the cut
    // file holds 11 newlines and a broken twelfth line, and the message must say 12.
    const size_t lineCount = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    const std::filesystem::path cut = logs / "cut.jsonl";
    // Three characters take away the final newline and the end of the last JSON object, so that
    // line no longer parses.
    WriteText(cut, text.substr(0, text.size() - 3));
    GameRun run = Replay(cut);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(cut.string() + ":" + std::to_string(lineCount) +
                           ": the last line is cut short"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace vellmark
