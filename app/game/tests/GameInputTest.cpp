// The game's command line: modes, levels, scripted taps and what it says about bad ones.
#include <gtest/gtest.h>

#include "app/game/GameOptions.h"

namespace vellmark {
namespace {

// Parses one line that mixes both mode options with the rest, then a short headless line, and
// compares each value read.
TEST(GameOptionsTest, ReadsModesLevelsAndTaps) {
    std::string error;
    auto o = ParseOptions({"--screenshot", "a.png", "--frames", "90", "--level", "3", "--tap",
                           "12:100.5,200", "--autoplay", "--headless"},
                          "content", &error);
    // ASSERT rather than EXPECT, because the lines below dereference the result; on failure it
    // prints the parser's reason.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->mode, RunMode::Screenshot) << "a screenshot is never lost to --headless";
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->frames, 90);
    EXPECT_EQ(o->level, 3);
    EXPECT_TRUE(o->autoplay);
    ASSERT_EQ(o->taps.size(), 1u);
    EXPECT_EQ(o->taps[0].frame, 12);
    // Exact comparison works here, as 100.5 and 200 are both represented exactly in a float.
    EXPECT_EQ(o->taps[0].pixel, glm::vec2(100.5f, 200.0f));

    auto h = ParseOptions({"--headless", "--seconds", "2.5"}, "content", &error);
    ASSERT_TRUE(h) << error;
    EXPECT_EQ(h->mode, RunMode::Headless);
    EXPECT_EQ(h->seconds, 2.5f);
    EXPECT_EQ(h->level, 1);
}

TEST(GameOptionsTest, BadCommandLinesSayWhatIsWrong) {
    // One refused command line and the whole message it must give, compared word for word.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--level", "0"}, "--level wants a level number from 1, not '0'"},
        {{"--level"}, "--level needs a value"},
        {{"--frames", "ten"}, "--frames wants a positive frame count, not 'ten'"},
        {{"--seconds", "-1"}, "--seconds wants a number of seconds, not '-1'"},
        {{"--tap", "12:100"}, "--tap wants FRAME:X,Y, not '12:100'"},
        {{"--tap", "-1:1,1"}, "--tap wants FRAME:X,Y, not '-1:1,1'"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by an earlier one cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, "content", &error)) << c.args[0];
        EXPECT_EQ(error, c.message);
    }
    std::string error;
    EXPECT_FALSE(ParseOptions({"--bogus"}, "content", &error));
    // With start position 0, rfind can only match at the very beginning, so this is a prefix test:
    // the message may go on after the quoted argument.
    EXPECT_EQ(error.rfind("unknown argument '--bogus'", 0), 0u) << error;
}

}  // namespace
}  // namespace vellmark
