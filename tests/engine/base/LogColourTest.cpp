// Colour-tagged log lines: which texts count as tagged, the colour each entry carries, and
// what the console sink prints of them on a terminal and elsewhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

TEST(ColourTagTest, OnlyASixDigitTagAroundTheWholeLineCounts) {
    // A case without a colour must not parse as tagged, and its body is then not compared.
    struct Case {
        const char* text;
        std::optional<LogColour> colour;
        const char* body;
    };
    // Hex digits count in either case: 80a0Ff gives 0x80 = 128, 0xa0 = 160 and 0xFF = 255. An
    // empty body still counts as tagged, and other angle brackets may stand inside it. The last
    // case starts and ends with tag text, but that is two tags and not one around the line.
    const Case cases[] = {
        {"<color=#FF0000>Loaded</color>", LogColour{255, 0, 0}, "Loaded"},
        {"<color=#80a0Ff>mixed case</color>", LogColour{128, 160, 255}, "mixed case"},
        {"<color=#000000></color>", LogColour{0, 0, 0}, ""},
        {"<color=#123456>a <b> c</color>", LogColour{0x12, 0x34, 0x56}, "a <b> c"},
        {"plain", std::nullopt, ""},
        {"<color=#17EFFFFFF8080>x</color>", std::nullopt, ""},  // out-of-range channels
        {"<color=#FF00>x</color>", std::nullopt, ""},
        {"<color=#GG0000>x</color>", std::nullopt, ""},
        {"<color=red>x</color>", std::nullopt, ""},
        {"<color=#FF0000>x", std::nullopt, ""},
        {"x <color=#FF0000>y</color>", std::nullopt, ""},
        {"<color=#FF0000>a</color> b <color=#00FF00>c</color>", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        std::optional<ColourTag> tag = ParseColourTag(c.text);
        // Stops the test on a mismatch, because *c.colour below must hold a value whenever a tag
        // was found.
        ASSERT_EQ(tag.has_value(), c.colour.has_value()) << c.text;
        if (!tag) continue;
        EXPECT_EQ(tag->colour, *c.colour) << c.text;
        EXPECT_EQ(tag->body, c.body) << c.text;
    }
}

TEST(ColourTagTest, TheLogKeepsTheTagInTheTextAndTheColourWithTheEntry) {
    ScopedLogCapture log;
    Log::Warning("<color=#00FF80>[[A.B] [Line:3]] \u27A1 hi</color>");
    Log::Error("no tag");
    // The indexing below needs both entries.
    ASSERT_EQ(log->entries.size(), 2u);
    const LogEntry& tagged = log->entries[0];
    EXPECT_EQ(tagged.level, LogLevel::Warning);
    EXPECT_EQ(tagged.text, "<color=#00FF80>[[A.B] [Line:3]] \u27A1 hi</color>");
    ASSERT_TRUE(tagged.colour.has_value());
    EXPECT_EQ(*tagged.colour, (LogColour{0, 255, 128}));
    EXPECT_EQ(tagged.Body(), "[[A.B] [Line:3]] \u27A1 hi");
    // Without a tag there is no colour, and the body is the whole text.
    EXPECT_FALSE(log->entries[1].colour.has_value());
    EXPECT_EQ(log->entries[1].Body(), "no tag");
}

// What a console sink writes for one entry, through a temporary file.
std::string Printed(bool colour, LogLevel level, const std::string& text) {
    // tmpfile opens in binary update mode, so escape codes and newlines read back exactly as
    // written, and the file is removed when it is closed.
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    // A function that returns a value cannot use ASSERT, so it leaves by hand.
    if (!file) return {};
    ConsoleSink sink(file, colour);
    LogEntry entry{level, text};
    // The entry is built here without going through Log, so the colour has to be filled in from
    // the tag.
    if (std::optional<ColourTag> tag = ParseColourTag(text)) entry.colour = tag->colour;
    sink.Write(entry);
    // A stream that was written must be repositioned before it is read.
    std::rewind(file);
    std::string out;
    // An int keeps EOF apart from a 0xFF byte.
    for (int c; (c = std::fgetc(file)) != EOF;)
        out += static_cast<char>(c);
    std::fclose(file);
    return out;
}

TEST(ConsoleSinkTest, ATerminalShowsATaggedLineInItsColourWithoutTheTag) {
    struct Case {
        bool terminal;
        LogLevel level;
        const char* text;
        const char* printed;
    };
    // On a terminal the tag's colour becomes a 24-bit escape, FF8000 giving 255;128;0, and it
    // replaces the level's own colour, so a green error prints green. Untagged warnings get the
    // yellow code 33 and untagged info gets no code. The reset comes before the newline. Off a
    // terminal the tag is printed as plain text.
    const Case cases[] = {
        {true, LogLevel::Info, "<color=#FF8000>ready</color>",
         "\x1b[38;2;255;128;0m[info] ready\x1b[0m\n"},
        {true, LogLevel::Error, "<color=#00FF00>green error</color>",
         "\x1b[38;2;0;255;0m[error] green error\x1b[0m\n"},
        {true, LogLevel::Warning, "plain warning", "\x1b[33m[warning] plain warning\x1b[0m\n"},
        {true, LogLevel::Info, "plain info", "[info] plain info\n"},
        {false, LogLevel::Info, "<color=#FF8000>ready</color>",
         "[info] <color=#FF8000>ready</color>\n"},
        {false, LogLevel::Error, "plain error", "[error] plain error\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Printed(c.terminal, c.level, c.text), c.printed) << c.text;
}

}  // namespace
}  // namespace engine
