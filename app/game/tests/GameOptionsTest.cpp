// The game's command line: a table of command lines and what each gives, or why not.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "app/game/GameOptions.h"
#include "app/game/LevelNumber.h"

namespace vellmark {
namespace {

// A row is one of two kinds, and check decides which. With a function in check the line must
// parse, the function inspects the options and error is not read. With nullptr the line must be
// refused and error has to appear in the message.
struct LineCase {
    const char* name;
    std::vector<std::string> args;
    std::function<void(const GameOptions&)> check;  // for a line that runs
    std::string error;                              // part of the message otherwise
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as LineCase. It makes a failure print the row's name rather than a dump of the struct.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

// Each row becomes a test of its own, and its name becomes part of the test's name. GoogleTest
// needs those names unique and made of letters, digits and underscores, so a new row must keep to
// that.
const LineCase kLines[] = {
    {"NothingPlaysWindowedFromLevelOne",
     {},
     [](const GameOptions& o) {
         EXPECT_EQ(o.mode, RunMode::Windowed);
         // Level 0 means that no level was asked for. It can't be confused with a request, since
         // --level accepts 1 to 1000000 and refuses 0.
         EXPECT_EQ(o.level, 0) << "resumes the stored progress";
         // This is the second argument the test hands to ParseCommandLine, which serves as the
         // content folder when --content is absent.
         EXPECT_EQ(o.content, "shipped");
         EXPECT_FALSE(o.saveDir);
         EXPECT_FALSE(o.scratchSave);
         EXPECT_FALSE(o.autoplay);
         // Frames come at 60 to the second of game time, so with no --seconds given the 180 here
         // amount to 3 seconds.
         EXPECT_EQ(o.HeadlessFrames(), 180);
         EXPECT_EQ(o.quality, engine::render::QualityRequest::Auto);
         EXPECT_EQ(o.width, 540);
         EXPECT_EQ(o.height, 960);
     },
     ""},
    {"LowQuality",
     {"--quality", "low"},
     [](const GameOptions& o) { EXPECT_EQ(o.quality, engine::render::QualityRequest::Low); },
     ""},
    {"HighQualityScreenshot",
     {"--screenshot", "a.png", "--quality", "high"},
     [](const GameOptions& o) {
         EXPECT_EQ(o.mode, RunMode::Screenshot);
         EXPECT_EQ(o.quality, engine::render::QualityRequest::High);
     },
     ""},
    {"APhoneSizedPicture",
     {"--screenshot", "a.png", "--size", "1080x2340"},
     [](const GameOptions& o) {
         // The text splits at the x into width, then height. Both sides must lie within 120 to
         // 4096, which is why 100x960 and 540x5000 are refused further down.
         EXPECT_EQ(o.width, 1080);
         EXPECT_EQ(o.height, 2340);
     },
     ""},
    {"AutoQualityAsked",
     {"--quality=auto", "--headless"},
     [](const GameOptions& o) { EXPECT_EQ(o.quality, engine::render::QualityRequest::Auto); },
     ""},
    {"ScreenshotWithFramesLevelTapAndAutoplay",
     {"--screenshot", "a.png", "--frames", "90", "--level", "3", "--tap", "12:100.5,200",
      "--autoplay"},
     [](const GameOptions& o) {
         EXPECT_EQ(o.mode, RunMode::Screenshot);
         EXPECT_EQ(o.screenshot, "a.png");
         EXPECT_EQ(o.frames, 90);
         EXPECT_EQ(o.level, 3);
         EXPECT_TRUE(o.autoplay);
         // The size is asserted before the element is read. A failed ASSERT returns from this
         // lambda only, not from the test that called it.
         ASSERT_EQ(o.taps.size(), 1u);
         EXPECT_EQ(o.taps[0].frame, 12);
         // "12:100.5,200" reads as frame 12, x 100.5 and y 200. Pixels may be fractional, and
         // these values are exact in a float, so plain equality holds.
         EXPECT_EQ(o.taps[0].pixel, glm::vec2(100.5f, 200.0f));
     },
     ""},
    {"AScreenshotIsNeverLostToHeadless",
     {"--headless", "--screenshot", "a.png"},
     [](const GameOptions& o) { EXPECT_EQ(o.mode, RunMode::Screenshot); },
     ""},
    {"HeadlessSeconds",
     {"--headless", "--seconds", "2.5"},
     [](const GameOptions& o) {
         EXPECT_EQ(o.mode, RunMode::Headless);
         EXPECT_EQ(o.seconds, 2.5f);
         // 2.5 seconds at 60 frames each give 150.
         EXPECT_EQ(o.HeadlessFrames(), 150);
     },
     ""},
    {"SecondsAloneAreForTheFallbackWithoutADisplay",
     {"--seconds", "0"},
     [](const GameOptions& o) {
         // --seconds by itself does not switch to a headless run; it only sets the length that
         // HeadlessFrames reports. Zero is accepted as a real length and gives 0 frames, not the
         // default 180.
         EXPECT_EQ(o.mode, RunMode::Windowed);
         EXPECT_EQ(o.HeadlessFrames(), 0);
     },
     ""},
    {"TapsRepeatInOrder",
     {"--tap", "1:2,3", "--tap", "4:5.5,6"},
     [](const GameOptions& o) {
         // Repeated --tap options add up rather than replace one another, and keep the order of
         // the command line.
         ASSERT_EQ(o.taps.size(), 2u);
         EXPECT_EQ(o.taps[0].frame, 1);
         EXPECT_EQ(o.taps[1].pixel, glm::vec2(5.5f, 6.0f));
     },
     ""},
    {"ContentAndSaveFolders",
     {"--content", "elsewhere", "--save-dir", "/tmp/saves", "--remote-config", "r.json",
      "--scratch-save"},
     [](const GameOptions& o) {
         EXPECT_EQ(o.content, "elsewhere");
         EXPECT_EQ(o.saveDir, "/tmp/saves");
         EXPECT_TRUE(o.scratchSave);
         EXPECT_EQ(o.remoteConfig, "r.json");
     },
     ""},
    {"RemoteConfigWithoutAFile", {"--remote-config"}, nullptr, "--remote-config"},
    {"AnOptionWhereAValueShouldBe", {"--screenshot", "--headless"}, nullptr, "--screenshot"},
    {"AnOptionAsTheValueAfterEquals", {"--content=--level"}, nullptr, "not the option --level"},
    {"FramesWithoutAScreenshot", {"--frames", "30"}, nullptr, "--frames requires --screenshot"},
    {"SecondsWithAScreenshot", {"--screenshot", "a.png", "--seconds", "2"}, nullptr, "excludes"},
    {"InfiniteSeconds", {"--seconds", "inf"}, nullptr, "wants seconds from 0 to 86400"},
    {"SecondsBeyondADay", {"--seconds", "1e10"}, nullptr, "wants seconds from 0 to 86400"},
    {"SecondsNotANumber", {"--seconds", "nan"}, nullptr, "wants seconds from 0 to 86400"},
    {"NegativeSeconds", {"--seconds", "-1"}, nullptr, "not '-1'"},
    {"AnEmptySaveFolder", {"--save-dir", ""}, nullptr, "--save-dir: wants a path"},
    {"AnEmptyScreenshotName", {"--screenshot", ""}, nullptr, "--screenshot: wants a path"},
    {"LevelZero", {"--level", "0"}, nullptr, "--level"},
    {"LevelNotANumber", {"--level", "two"}, nullptr, "--level"},
    {"LevelWithoutAValue", {"--level"}, nullptr, "--level"},
    {"LevelInExponentForm",
     {"--level", "1e10"},
     nullptr,
     "--level: wants a level number from 1 to 1000000, not '1e10'"},
    {"FramesZero", {"--screenshot", "a.png", "--frames", "0"}, nullptr, "--frames"},
    {"TapWithoutY", {"--tap", "12:100"}, nullptr, "--tap: wants FRAME:X,Y, not '12:100'"},
    {"TapAtANegativeFrame", {"--tap", "-1:1,1"}, nullptr, "not '-1:1,1'"},
    {"TwoTapsAfterOneOption", {"--tap", "1:2,3", "4:5,6"}, nullptr, "4:5,6"},
    {"AQualityNotOffered",
     {"--quality", "medium"},
     nullptr,
     "--quality: wants low, high or auto, not 'medium'"},
    {"QualityWithoutAValue", {"--quality"}, nullptr, "--quality"},
    {"BootFrameWithoutAScreenshot",
     {"--boot-frame", "5"},
     nullptr,
     "--boot-frame requires --screenshot"},
    {"ASizeWithoutHeight", {"--size", "540"}, nullptr, "--size: wants WIDTHxHEIGHT"},
    {"ASizeTooSmall", {"--size", "100x960"}, nullptr, "each 120 to 4096, not '100x960'"},
    {"ASizeTooLarge", {"--size", "540x5000"}, nullptr, "not '540x5000'"},
    {"AnUnknownOption", {"--bogus"}, nullptr, "--bogus"},
    {"AStrayWord", {"level3"}, nullptr, "level3"},
    {"RecordAndReplayTakeTheirFiles",
     {"--record", "a.jsonl", "--headless"},
     [](const GameOptions& o) {
         EXPECT_EQ(o.record, "a.jsonl");
         // Recording leaves replay unset; the two are separate settings, and giving both is
         // refused in a later row.
         EXPECT_FALSE(o.replay);
     },
     ""},
    {"AReplayHeadless",
     {"--replay", "a.jsonl", "--headless", "--content", "c"},
     [](const GameOptions& o) {
         // A replay still accepts --headless and --content, while --level, --autoplay, --record
         // and --save-dir are refused beside it.
         EXPECT_EQ(o.replay, "a.jsonl");
         EXPECT_EQ(o.mode, RunMode::Headless);
     },
     ""},
    {"RecordWithoutAFile", {"--record"}, nullptr, "--record"},
    {"AReplayWithALevel",
     {"--replay", "a.jsonl", "--level", "3"},
     nullptr,
     "--replay takes its options from the recording; not with --level"},
    {"AReplayWithAutoplay", {"--replay", "a.jsonl", "--autoplay"}, nullptr, "not with --autoplay"},
    {"AReplayRecorded",
     {"--replay", "a.jsonl", "--record", "b.jsonl"},
     nullptr,
     "not with --record"},
    {"AReplayOnAnotherSave",
     {"--replay", "a.jsonl", "--save-dir", "d"},
     nullptr,
     "not with --save-dir"},
};

// The fixture holds no state; it only ties LineCase to the parameterised test.
class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, GivesOptionsOrSaysWhatIsWrong) {
    const LineCase& c = GetParam();
    CommandLine line = ParseCommandLine(c.args, "shipped");
    // An empty std::function converts to false, so a nullptr row skips this branch and goes on to
    // the refusal checks.
    if (c.check) {
        // This must be an ASSERT, because the next line dereferences the options. On failure the
        // parser's own message says why the line was refused.
        ASSERT_TRUE(line.options) << line.message;
        c.check(*line.options);
        return;
    }
    EXPECT_FALSE(line.options);
    // Exit code 2 marks a refused command line, as opposed to the 0 that --help gives.
    EXPECT_EQ(line.exitCode, 2);
    // The match is on a part of the message, so wording around it may change freely. A refusal row
    // needs a non-empty error, since an empty one is found in any message.
    EXPECT_NE(line.message.find(c.error), std::string::npos) << line.message;
}

// The last argument names each test after its row instead of its index, so a single command line
// can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Lines, CommandLineTest, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

// --help describes every option and the exit codes, and is no error.
TEST(CommandLineHelpTest, DescribesEveryOption) {
    CommandLine line = ParseCommandLine({"--help"}, "shipped");
    // Help yields no options, just as a refusal does. A caller has to look at the exit code to
    // tell the two apart.
    EXPECT_FALSE(line.options);
    EXPECT_EQ(line.exitCode, 0);
    EXPECT_NE(line.message.find("3 the save folder is in use by another game"), std::string::npos)
        << line.message;
    // EXPECT lets the loop go on after a miss, so one run reports all the listed options that the
    // text lacks.
    for (const char* option :
         {"--level", "--content", "--save-dir", "--scratch-save", "--remote-config", "--autoplay",
          "--tap", "--headless", "--screenshot", "--seconds", "--frames", "--quality", "--size",
          "--boot-frame"})
        EXPECT_NE(line.message.find(option), std::string::npos) << option;
}

// The page's ?level= and the desktop's --level read a word the same way: the page calls
// ParseLevelNumber, the command line goes through it too, and both agree on every word.
struct LevelWordCase {
    const char* word;
    // Zero is free to stand for a refusal because valid levels start at 1.
    int level;  // 0: refused
};

// The words sit around the edges of the rule: leading zeros are dropped, so "007" is 7, and
// 1000000 is the last level accepted. Signs, spaces, fractions, exponents and hex are refused, and
// a number too long for an int is refused rather than wrapped.
const LevelWordCase kLevelWords[] = {
    {"1", 1},        {"42", 42},  {"007", 7},  {"1000000", 1000000},
    {"1000001", 0},  {"0", 0},    {"-3", 0},   {"+5", 0},
    {"5abc", 0},     {"1e10", 0}, {"1.0", 0},  {" 5", 0},
    {"5 ", 0},       {"", 0},     {"0x10", 0}, {"99999999999999999999", 0},
    {"\xd9\xa3", 0},  // an Arabic-Indic three
};

TEST(LevelNumberTest, ThePageAndTheCommandLineTakeTheSameWords) {
    for (const LevelWordCase& c : kLevelWords) {
        std::optional<int> parsed = ParseLevelNumber(c.word);
        // value_or(0) turns a refusal into the table's 0, so one comparison covers both outcomes.
        // For "42" it compares 42 with 42, for "5abc" 0 with 0.
        EXPECT_EQ(parsed.value_or(0), c.level) << "'" << c.word << "'";
        // The word goes in as an argument of its own, with no shell in between, so the empty word
        // and those with spaces arrive unchanged.
        CommandLine line = ParseCommandLine({"--level", c.word}, "shipped");
        // Acceptance has to agree first: "1000001" must leave no options, "1000000" must give
        // some. A mismatch ends the test at that word.
        ASSERT_EQ(line.options.has_value(), c.level != 0) << "'" << c.word << "' " << line.message;
        // Refused words get here too and have no options to read.
        if (line.options) {
            EXPECT_EQ(line.options->level, c.level) << "'" << c.word << "'";
        }
    }
}

}  // namespace
}  // namespace vellmark
