// Opening and closing the console: the back-quote key, a three-finger tap and a long press in
// the top-left corner, on a window-less runtime (no render system), frame by frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ConsoleFixture.h"

namespace engine {
namespace {

// Input coordinates have the origin at the bottom left: the corner is at the top of y.
constexpr glm::vec2 kCorner{20, kHeight - 20};

// toggles is how often the console must open or close while the cues play over the given frames; 0
// marks input that must not be taken for a gesture.
struct GestureCase {
    const char* name;
    std::vector<Cue> cues;
    int frames;
    int toggles;
};

void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.name;
}

// The positions are captured by value because the cue runs in Play, after this call has returned.
// A finger's id is its index in the list, so a later move or up must list the fingers in the same
// order.
Cue FingersDown(int frame, std::vector<glm::vec2> at) {
    return {frame, [at](Input& in) {
                for (size_t i = 0; i < at.size(); ++i)
                    in.TouchDown(static_cast<int>(i), at[i]);
            }};
}
// Positions are where the fingers end up, not offsets from where they were.
Cue FingersMove(int frame, std::vector<glm::vec2> at) {
    return {frame, [at](Input& in) {
                for (size_t i = 0; i < at.size(); ++i)
                    in.TouchMove(static_cast<int>(i), at[i]);
            }};
}
Cue FingersUp(int frame, std::vector<glm::vec2> at) {
    return {frame, [at](Input& in) {
                for (size_t i = 0; i < at.size(); ++i)
                    in.TouchUp(static_cast<int>(i), at[i]);
            }};
}
// For fingers that land or lift on different frames. The id must match the finger's list index
// wherever a case mixes this with the helpers above.
Cue Finger(int frame, int id, glm::vec2 at, bool down) {
    return {frame, [=](Input& in) { down ? in.TouchDown(id, at) : in.TouchUp(id, at); }};
}
Cue MouseDown(int frame, glm::vec2 at) {
    return {frame, [at](Input& in) { in.PointerDown(at); }};
}
Cue MouseMove(int frame, glm::vec2 at) {
    return {frame, [at](Input& in) { in.PointerMove(at); }};
}
Cue MouseUp(int frame, glm::vec2 at) {
    return {frame, [at](Input& in) { in.PointerUp(at); }};
}

const std::vector<glm::vec2> kThree = {{150, 400}, {270, 420}, {390, 400}};
// Each finger moves up 120 pixels, well past the slop of 0.04 * 540 = 21.6.
const std::vector<glm::vec2> kThreeSlid = {{150, 520}, {270, 540}, {390, 520}};
// The third finger shifts by 4 pixels and the other two by about 3.6, so all three stay well under
// the slop.
const std::vector<glm::vec2> kThreeJiggled = {{153, 398}, {268, 423}, {390, 404}};
const std::vector<glm::vec2> kTwo = {{150, 400}, {270, 420}};
const std::vector<glm::vec2> kFour = {{100, 400}, {200, 420}, {300, 400}, {400, 420}};

// Ten frames are a sixth of a second: a quick tap. Slop is 4% of 540, about 22 pixels.
const GestureCase kGestures[] = {
    {"ThreeFingerTap", {FingersDown(0, kThree), FingersUp(10, kThree)}, 20, 1},
    {"ThreeFingerTapWithinOneFrame", {FingersDown(0, kThree), FingersUp(0, kThree)}, 5, 1},
    {"ThreeFingersLandingOneAfterAnother",
     {Finger(0, 0, kThree[0], true), Finger(3, 1, kThree[1], true), Finger(6, 2, kThree[2], true),
      Finger(12, 1, kThree[1], false), FingersUp(14, {kThree[0]}), Finger(15, 2, kThree[2], false)},
     25,
     1},
    {"ThreeFingerTapThatJigglesAFewPixels",
     {FingersDown(0, kThree), FingersMove(4, kThreeJiggled), FingersUp(9, kThreeJiggled)},
     20,
     1},
    {"TwoThreeFingerTapsOpenAndClose",
     {FingersDown(0, kThree), FingersUp(8, kThree), FingersDown(30, kThree), FingersUp(38, kThree)},
     50,
     2},
    {"ThreeFingerDrag",
     {FingersDown(0, kThree), FingersMove(4, kThreeSlid), FingersUp(8, kThreeSlid)},
     20,
     0},
    {"ThreeFingerSlowHold", {FingersDown(0, kThree), FingersUp(45, kThree)}, 60, 0},
    {"TwoFingerTap", {FingersDown(0, kTwo), FingersUp(8, kTwo)}, 20, 0},
    {"FourFingerTap", {FingersDown(0, kFour), FingersUp(8, kFour)}, 20, 0},
    {"CornerLongPress", {MouseDown(0, kCorner), MouseUp(70, kCorner)}, 80, 1},
    {"CornerPressHeldOnFiresOnce", {MouseDown(0, kCorner), MouseUp(200, kCorner)}, 210, 1},
    {"CornerLongPressThatJiggles",
     {MouseDown(0, kCorner), MouseMove(20, kCorner + glm::vec2(6, -5)),
      MouseUp(70, kCorner + glm::vec2(6, -5))},
     80,
     1},
    {"CornerLongPressByTheFirstFinger",
     {Finger(0, 0, kCorner, true), Finger(70, 0, kCorner, false)},
     80,
     1},
    {"CornerShortPress", {MouseDown(0, kCorner), MouseUp(40, kCorner)}, 80, 0},
    {"LongPressOutsideTheCorner",
     {MouseDown(0, {120, kHeight - 20}), MouseUp(70, {120, kHeight - 20})},
     80,
     0},
    {"LongPressInTheBottomLeftCorner", {MouseDown(0, {20, 20}), MouseUp(70, {20, 20})}, 80, 0},
    {"CornerPressThatWandersOff",
     {MouseDown(0, kCorner), MouseMove(20, kCorner + glm::vec2(60, 0)), MouseMove(30, kCorner),
      MouseUp(70, kCorner)},
     80,
     0},
};

class ToggleGesture : public ConsoleFixture, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(ToggleGesture, TogglesTheConsole) {
    const GestureCase& c = GetParam();
    // Counting changes tells a gesture that fires twice from one that does not fire, as both leave
    // the console closed. At 60 frames a second the cases lie on both sides of the time limits:
    // lifting after 10 frames (0.17 s) is a tap and after 45 (0.75 s) is not; in the corner 70
    // frames (1.17 s) make a long press and 40 (0.67 s) do not.
    EXPECT_EQ(Play(c.cues, c.frames), c.toggles);
}

INSTANTIATE_TEST_SUITE_P(Gestures, ToggleGesture, ::testing::ValuesIn(kGestures),
                         [](const auto& info) { return std::string(info.param.name); });

using ToggleTest = ConsoleFixture;

TEST_F(ToggleTest, BackQuoteOpensAndCloses) {
    EXPECT_FALSE(console->isOpen());
    input().KeyDown(Key::BackQuote);
    Frames(5);
    EXPECT_TRUE(console->isOpen()) << "holding the key is one press";
    // Letting go must not toggle: the console acts on the key going down.
    input().KeyUp(Key::BackQuote);
    Frame();
    EXPECT_TRUE(console->isOpen());
    Press(Key::BackQuote);
    EXPECT_FALSE(console->isOpen());
}

// The press fires when it has been held a second, not when it lets go.
TEST_F(ToggleTest, CornerPressFiresAfterASecondWhileStillHeld) {
    input().PointerDown(kCorner);
    Frames(60);  // the frame it went down, then 59/60 s
    EXPECT_FALSE(console->isOpen());
    // The 61st frame brings the held time to 60/60 s.
    Frame();
    EXPECT_TRUE(console->isOpen());
    EXPECT_TRUE(input().GetMouseButton(0));
}

TEST_F(ToggleTest, StartingTwiceGivesTheSameConsole) {
    EXPECT_EQ(&DebugConsole::Start(runtime), console);
    EXPECT_EQ(DebugConsole::Find(runtime), console);
    Runtime other;
    // A console belongs to its runtime, and Find only looks: it answers null where none was
    // started.
    EXPECT_EQ(DebugConsole::Find(other), nullptr);
}

TEST_F(ToggleTest, OpenCloseAndToggleByCode) {
    console->Open();
    // A second Open changes nothing; if it toggled, the console would be closed at the check
    // below.
    console->Open();
    EXPECT_TRUE(console->isOpen());
    console->Toggle();
    EXPECT_FALSE(console->isOpen());
    console->Toggle();
    console->Close();
    EXPECT_FALSE(console->isOpen());
}

// Time stands still for the game, not for the person holding the corner.
TEST_F(ToggleTest, GesturesRunInRealTimeWhileTheGameIsPaused) {
    runtime.time().timeScale = 0.0f;
    EXPECT_EQ(Play({MouseDown(0, kCorner), MouseUp(70, kCorner)}, 80), 1);
    // This one is about the tap's time limit: measured in the stopped game time, a hold of 45
    // frames would last 0 s and pass for a tap. Play counts its frames from 0 again, and its
    // changes from the console the first gesture left open.
    EXPECT_EQ(Play({FingersDown(0, kThree), FingersUp(45, kThree)}, 60), 0);
}

}  // namespace
}  // namespace engine
