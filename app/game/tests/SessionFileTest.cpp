// Reading a recorded session back: every event kind survives the trip through its line, and a
// damaged or foreign file is refused with the file and the line that is wrong.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "app/game/SessionFile.h"
#include "app/game/SessionRecording.h"

namespace vellmark {
namespace {

using engine::InputEvent;
using Type = InputEvent::Type;

// A header, two frames (a tap on the second) and the end.
std::string GoodRecording() {
    SessionHeader header;
    header.contentHash = "fnv1a64:0123456789abcdef";
    // The test data doubles as search text: the NoSeed case looks for this seed as it is written
    // in the header line, so a new value here must be changed there too.
    header.seed = 7;
    // The space after the colon matters, because the read-back test compares this text character
    // for character.
    header.save = R"({"currentLevel": 2})";
    // The two digests differ in their third value, 5 against 4. The FrameZeroWithoutDigest case
    // can therefore find this one by its text, and the end's digest cannot be mistaken for the
    // first frame's.
    SessionDigest start{3, 0, 5, 2, 40.0f};
    SessionDigest after{3, 0, 4, 2, 40.0f};
    return HeaderLine(header) + "\n" + FrameLine({0, 1.0f / 60.0f, {}, start}) + "\n" +
           FrameLine(
               {1,
                0.5f,
                {{Type::PointerDown, 0, {270.5f, 480.0f}}, {Type::PointerUp, 0, {270.5f, 480.0f}}},
                after}) +
           "\n" + EndLine({2, after, header.save}) + "\n";
}

// Changes the first match only. Text without a match comes back intact, so a damage that no longer
// fits the written format yields a readable recording and its refusal test fails instead of
// passing unnoticed.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SessionFileTest, ARecordingReadsBackAsWritten) {
    SessionRead read = ReadSessionText(GoodRecording(), "s.jsonl");
    ASSERT_TRUE(read.session) << read.error;
    const Session& s = *read.session;
    EXPECT_EQ(s.header.seed, 7u);
    EXPECT_EQ(s.header.save, R"({"currentLevel": 2})");
    EXPECT_FALSE(s.header.remoteConfig);
    ASSERT_EQ(s.frames.size(), 2u);
    // Compared exactly, as 1/60 has no finite binary or decimal form and a line with too few
    // digits would bring back a neighbouring float.
    EXPECT_EQ(s.frames[0].delta, 1.0f / 60.0f) << "a delta comes back to the bit";
    EXPECT_EQ(s.frames[1].delta, 0.5f);
    ASSERT_EQ(s.frames[1].events.size(), 2u);
    EXPECT_EQ(s.frames[1].events[0].position.x, 270.5f);
    EXPECT_FALSE(s.frames[0].events.size());
    ASSERT_TRUE(s.end);
    EXPECT_EQ(s.end->digest, (SessionDigest{3, 0, 4, 2, 40.0f}));
}

TEST(SessionFileTest, EveryKindOfEventComesBackTheSame) {
    // The values strain the number format: a negative coordinate, one small enough for an
    // exponent, and a code point beyond 16 bits. Scroll is set by name to skip the fields before
    // it.
    const InputEvent events[] = {
        {Type::PointerDown, 1, {3.25f, -4.0f}},
        {Type::PointerUp, 2, {1e-7f, 4095.9f}},
        {Type::PointerMove, 0, {10.0f, 20.0f}},
        {Type::KeyDown, 290},
        {Type::KeyUp, 96},
        {Type::Text, 0, {}, 0x1F600},
        {Type::TouchDown, 5, {1.5f, 2.5f}},
        {Type::TouchMove, 5, {2.0f, 3.0f}},
        {Type::TouchUp, 5, {2.0f, 3.0f}},
        {.type = Type::Scroll, .scroll = -2.5f},
    };
    SessionHeader header;
    // The frame carries a digest even though it is a default one, since frame 0 is refused without
    // it.
    std::string text =
        HeaderLine(header) + "\n" +
        FrameLine({0, 0.01f, {std::begin(events), std::end(events)}, SessionDigest{}}) + "\n";
    SessionRead read = ReadSessionText(text, "s.jsonl");
    ASSERT_TRUE(read.session) << read.error;
    const std::vector<InputEvent>& back = read.session->frames[0].events;
    // Stops here on a different count, because the loop indexes both lists by the size of the one
    // read back.
    ASSERT_EQ(back.size(), std::size(events));
    for (size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        // All five fields are compared for every kind, so those an event leaves unset must return
        // at their defaults.
        EXPECT_EQ(back[i].type, events[i].type);
        EXPECT_EQ(back[i].button, events[i].button);
        EXPECT_EQ(back[i].position, events[i].position);
        EXPECT_EQ(back[i].codepoint, events[i].codepoint);
        EXPECT_EQ(back[i].scroll, events[i].scroll);
    }
    EXPECT_FALSE(read.session->end) << "a game that did not end cleanly leaves no end line";
}

struct BadCase {
    const char* name;
    std::function<std::string(std::string)> damage;
    std::string error;  // the start of the message, or a part of it after the place
};

// GoogleTest finds this by its name and prints the case's name for a parameter instead of its raw
// bytes.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

const BadCase kBad[] = {
    {"TheLastLineCutShort", [](std::string t) { return t.substr(0, t.size() - 5); },
     "s.jsonl:4: the last line is cut short"},
    {"AnotherVersion",
     [](std::string t) {
         return Replace(t, R"("vellmark-recording":1)", R"("vellmark-recording":2)");
     },
     "s.jsonl:1: format version 2, this game reads version 1"},
    {"NotARecording", [](std::string t) { return "{\"level\":3}\n" + t; },
     "s.jsonl:1: not a vellmark recording"},
    {"NoSeed", [](std::string t) { return Replace(t, R"("seed":7)", R"("sead":7)"); },
     "s.jsonl:1: no \"seed\""},
    {"ASizeNoScreenHas", [](std::string t) { return Replace(t, "540x960", "54x960"); },
     "s.jsonl:1: \"size\" must be WxH"},
    {"AFrameSkipped", [](std::string t) { return Replace(t, R"({"f":1,)", R"({"f":2,)"); },
     "s.jsonl:3: frame 2 where frame 1 belongs"},
    {"AnUnknownEvent", [](std::string t) { return Replace(t, "pointer-up", "pinch"); },
     "s.jsonl:3: unknown event type \"pinch\""},
    {"ATapOffEveryScreen", [](std::string t) { return Replace(t, "270.5", "1e300"); },
     "s.jsonl:3: an event's \"x\" must be a number"},
    {"ADeltaOfMinutes", [](std::string t) { return Replace(t, R"("dt":0.5)", R"("dt":120)"); },
     "s.jsonl:3: \"dt\" must be a frame delta"},
    {"FrameZeroWithoutDigest",
     [](std::string t) { return Replace(t, R"(,"d":[3,0,5,2,40.0])", ""); },
     "s.jsonl:2: frame 0 has no digest"},
    {"BrokenJson", [](std::string t) { return Replace(t, R"({"f":1,)", R"({"f":1,,)"); },
     "s.jsonl:3: 1:"},
    {"NestedTooDeep",
     [](std::string t) { return Replace(t, R"("e":[)", R"("e":[)" + std::string(40, '[')); },
     "s.jsonl:3: "},
    {"AnEndThatCountsOtherFrames",
     [](std::string t) { return Replace(t, R"("frames":2)", R"("frames":3)"); },
     "s.jsonl:4: the end counts 3 frames, the file has 2"},
    {"ALineAfterTheEnd", [](std::string t) { return t + "{\"f\":2,\"dt\":0.1}\n"; },
     "s.jsonl:5: a line after the end line"},
    {"OnlyAHeader", [](std::string t) { return t.substr(0, t.find('\n') + 1); },
     "s.jsonl:2: no frames"},
    {"Empty", [](std::string) { return std::string(); }, "s.jsonl: empty"},
    {"Huge", [](std::string t) { return t + std::string(kMaxFileBytes, ' '); },
     "s.jsonl: " + std::to_string(GoodRecording().size() + kMaxFileBytes) + " bytes, more than"},
};

class SessionFileRefusal : public ::testing::TestWithParam<BadCase> {};

TEST_P(SessionFileRefusal, NamesTheFileAndTheLine) {
    const BadCase& c = GetParam();
    SessionRead read = ReadSessionText(c.damage(GoodRecording()), "s.jsonl");
    EXPECT_FALSE(read.session);
    // A substring search lets an entry give just the stable part of a message, such as the place
    // alone for NestedTooDeep.
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
}

// Names each test after its case instead of its index. GoogleTest needs these names unique and
// made of letters, digits or underscores, which binds new entries in the table.
INSTANTIATE_TEST_SUITE_P(Damaged, SessionFileRefusal, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vellmark
