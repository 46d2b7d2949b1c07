// Touches as the frame reads them, and the primary finger standing in for the mouse: scripts
// of fingers going down, moving and lifting, frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

// What pointer button 0 reads after a frame.
struct Pointer {
    // Set only in the frame where the press begins, and it can be true together with up when a
    // finger lands and lifts between two frames.
    bool down = false;
    bool held = false;
    bool up = false;
    // Stays where the primary finger last was after it lifts, until another finger or the mouse
    // moves it.
    glm::vec2 position{0.0f};
    // A finger that lifted in this frame is still counted, and it drops out in the next one.
    int touches = 0;
};

// One step of a script: the events are sent first, then BeginFrame runs, and the result is
// compared with what is expected.
struct Frame {
    std::function<void(Input&)> events;
    Pointer expect;
};

struct Script {
    const char* name;
    std::vector<Frame> frames;
};

// GoogleTest calls this to print a parameter; without it a failing case would show raw bytes in
// place of the script's name.
void PrintTo(const Script& s, std::ostream* os) {
    *os << s.name;
}

// The expected values are listed in the order down, held, up, position, touches. So {false, true,
// false, {100, 200}, 1} is a pointer held at (100, 200) with one finger listed and no edge in this
// frame.
const Script kScripts[] = {
    {"OneFingerTap",
     {{[](Input& in) {
           // An arbitrary id: the pointer follows whichever finger went down first, not a
           // particular number.
           in.TouchDown(7, {100, 200});
       },
       {true, true, false, {100, 200}, 1}},
      {[](Input&) {}, {false, true, false, {100, 200}, 1}},
      {[](Input& in) {
           // The lift frame still lists the touch, so the count is 1 here and 0 in the empty frame
           // after it.
           in.TouchUp(7, {100, 200});
       },
       {false, false, true, {100, 200}, 1}},
      {[](Input&) {}, {false, false, false, {100, 200}, 0}}}},
    // A finger never lands perfectly still; the release still comes.
    {"TapThatSlidesAFewPixels",
     {{[](Input& in) {
           in.TouchDown(0, {100, 200});
       },
       {true, true, false, {100, 200}, 1}},
      {[](Input& in) {
           in.TouchMove(0, {103, 198});
       },
       {false, true, false, {103, 198}, 1}},
      {[](Input& in) {
           // The lift carries its own position, one pixel on from the last move, and the pointer
           // takes it.
           in.TouchUp(0, {104, 198});
       },
       {false, false, true, {104, 198}, 1}}}},
    {"Drag",
     {{[](Input& in) {
           in.TouchDown(1, {10, 10});
       },
       {true, true, false, {10, 10}, 1}},
      {[](Input& in) {
           in.TouchMove(1, {60, 10});
       },
       {false, true, false, {60, 10}, 1}},
      {[](Input& in) {
           // Two moves in one frame: only the last place is seen, so the pointer reads (120, 80)
           // and never (90, 40).
           in.TouchMove(1, {90, 40});
           in.TouchMove(1, {120, 80});
       },
       {false, true, false, {120, 80}, 1}},
      {[](Input& in) {
           in.TouchUp(1, {125, 80});
       },
       {false, false, true, {125, 80}, 1}}}},
    {"DownAndUpWithinOneFrame",
     {{[](Input& in) {
           // Both edges must be reported in the same frame, with held false because the finger is
           // already gone at its end. Otherwise a quick tap between two slow frames would be lost.
           in.TouchDown(3, {5, 6});
           in.TouchUp(3, {5, 6});
       },
       {true, false, true, {5, 6}, 1}},
      {[](Input&) {}, {false, false, false, {5, 6}, 0}}}},
    {"TwoFingersTheSecondLiftsFirst",
     {{[](Input& in) {
           in.TouchDown(1, {100, 100});
       },
       {true, true, false, {100, 100}, 1}},
      {[](Input& in) {
           // The second finger is counted, but it neither presses again nor moves the pointer from
           // (100, 100).
           in.TouchDown(2, {300, 300});
       },
       {false, true, false, {100, 100}, 2}},
      {[](Input& in) {
           in.TouchMove(2, {350, 320});
       },
       {false, true, false, {100, 100}, 2}},
      {[](Input& in) {
           // The second finger's lift is not a release of the pointer. The count stays at 2 for
           // this frame because the ended touch is still listed.
           in.TouchUp(2, {350, 320});
       },
       {false, true, false, {100, 100}, 2}},
      {[](Input& in) {
           in.TouchMove(1, {110, 100});
       },
       {false, true, false, {110, 100}, 1}},
      {[](Input& in) {
           in.TouchUp(1, {110, 100});
       },
       {false, false, true, {110, 100}, 1}}}},
    // The pointer lets go with the first finger and stays up while the second lingers, and a
    // finger that joins the lingering one does not press it again.
    {"TwoFingersTheFirstLiftsFirst",
     {{[](Input& in) {
           in.TouchDown(1, {100, 100});
       },
       {true, true, false, {100, 100}, 1}},
      {[](Input& in) {
           in.TouchDown(2, {300, 300});
       },
       {false, true, false, {100, 100}, 2}},
      {[](Input& in) {
           // Finger 2 is still down, yet the pointer is released: it does not pass on to the
           // finger that remains.
           in.TouchUp(1, {100, 100});
       },
       {false, false, true, {100, 100}, 2}},
      {[](Input& in) {
           // The remaining finger moves to (320, 300), but the pointer keeps the place where
           // finger 1 left it.
           in.TouchMove(2, {320, 300});
       },
       {false, false, false, {100, 100}, 1}},
      {[](Input& in) {
           in.TouchDown(3, {50, 50});
       },
       {false, false, false, {100, 100}, 2}},
      {[](Input& in) {
           // The pointer was already released with finger 1, so these lifts give no second up.
           in.TouchUp(2, {320, 300});
           in.TouchUp(3, {50, 50});
       },
       {false, false, false, {100, 100}, 2}},
      {[](Input& in) {
           // Now no older finger is down, so this one becomes primary and presses again. Only it
           // is counted, as the two lifted in the last frame have gone.
           in.TouchDown(4, {70, 80});
       },
       {true, true, false, {70, 80}, 1}}}},
    {"ThreeFingersAtOnce",
     {{[](Input& in) {
           // All three land in one frame, and the first event decides which finger is primary: the
           // pointer goes to (100, 500).
           in.TouchDown(1, {100, 500});
           in.TouchDown(2, {200, 500});
           in.TouchDown(3, {300, 500});
       },
       {true, true, false, {100, 500}, 3}},
      {[](Input& in) {
           // Finger 3 lifts first, but the release is reported once, at the place of finger 1.
           in.TouchUp(3, {300, 500});
           in.TouchUp(1, {100, 500});
           in.TouchUp(2, {200, 500});
       },
       {false, false, true, {100, 500}, 3}},
      {[](Input&) {}, {false, false, false, {100, 500}, 0}}}},
    // A browser's GLFW answers every finger event with a pointer event at its stale cursor,
    // before the finger's own; two fingers landing together and lifting together.
    {"TwoFingersWithThePlatformsImitatedPointer",
     {{[](Input& in) {
           // The imitated press at (0, 0) comes before the touch in the same frame, yet the
           // pointer must read the finger's place, with a single press.
           in.PointerDown({0, 0});
           in.TouchDown(1, {100, 500});
           in.PointerDown({0, 0});
           in.TouchDown(2, {300, 500});
       },
       {true, true, false, {100, 500}, 2}},
      {[](Input& in) {
           // Neither the stale cursor at (0, 0) nor the second finger's move may shift the
           // pointer, so it stays at (100, 500).
           in.PointerMove({0, 0});
           in.TouchMove(2, {310, 500});
       },
       {false, true, false, {100, 500}, 2}},
      {[](Input& in) {
           // The imitated releases must not drag the pointer to (0, 0) or add to the one release
           // by finger 1.
           in.PointerUp({0, 0});
           in.TouchUp(1, {100, 500});
           in.PointerUp({0, 0});
           in.TouchUp(2, {310, 500});
       },
       {false, false, true, {100, 500}, 2}},
      {[](Input& in) {
           in.PointerMove({40, 40});  // the mouse again, once no finger is listed
       },
       {false, false, false, {40, 40}, 0}}}},
    // Lifts and moves of fingers never seen going down change nothing.
    {"UnknownFingersAreDropped",
     {{[](Input& in) {
           // No touch is made for an unknown id, so the count stays 0 and the pointer keeps its
           // starting place at (0, 0).
           in.TouchMove(9, {400, 400});
           in.TouchUp(9, {400, 400});
       },
       {false, false, false, {0, 0}, 0}}}},
};

class TouchScript : public ::testing::TestWithParam<Script> {};

// Runs one script on a fresh Input, so no finger or pointer state carries over from one script to
// the next.
TEST_P(TouchScript, PrimaryFingerDrivesThePointer) {
    Input input;
    int frame = 0;
    for (const Frame& f : GetParam().frames) {
        f.events(input);
        // Events only gather until BeginFrame turns them into the state that the getters read, so
        // it has to come between sending and checking.
        input.BeginFrame();
        const Pointer& e = f.expect;
        SCOPED_TRACE("frame " + std::to_string(frame++));
        EXPECT_EQ(input.GetMouseButtonDown(0), e.down);
        EXPECT_EQ(input.GetMouseButton(0), e.held);
        EXPECT_EQ(input.GetMouseButtonUp(0), e.up);
        EXPECT_EQ(input.MousePosition(), e.position);
        EXPECT_EQ(input.touchCount(), e.touches);
    }
}

// The script's name becomes part of the test's name, so names in the table must be unique and made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Sequences, TouchScript, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TouchTest, PhasesAndPositionsFollowEachFinger) {
    Input input;
    input.TouchDown(1, {10, 20});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(input.touchBeganThisFrame());
    EXPECT_EQ(input.primaryFinger(), 1);

    input.TouchDown(2, {50, 60});
    // Finger 1 reports after finger 2 in this frame, yet it stays first in the list.
    input.TouchMove(1, {15, 25});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    // Touches are looked up again after each BeginFrame, as the list may have changed by then.
    const Touch* first = input.FindTouch(1);
    const Touch* second = input.FindTouch(2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(input.touches()[0].fingerId, 1) << "in the order they went down";
    EXPECT_EQ(first->phase, TouchPhase::Moved);
    EXPECT_FALSE(first->began);
    EXPECT_EQ(first->position, glm::vec2(15, 25));
    // The start stays at the landing place while position follows the finger, so the difference
    // between them is the whole drag: here (5, 5).
    EXPECT_EQ(first->startPosition, glm::vec2(10, 20));
    EXPECT_EQ(second->phase, TouchPhase::Began);
    EXPECT_TRUE(second->began);
    EXPECT_TRUE(input.touchBeganThisFrame());

    // A frame with no events makes both fingers Stationary: a finger is Began or Moved only in the
    // frame its event belongs to.
    input.BeginFrame();
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Stationary);
    EXPECT_EQ(input.FindTouch(2)->phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.touchBeganThisFrame());

    // The ended touch can be read for one frame, with the place of the lift, and the lookup gives
    // null in the next. Finger 1 is not affected.
    input.TouchUp(2, {52, 61});
    input.BeginFrame();
    EXPECT_EQ(input.FindTouch(2)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.FindTouch(2)->position, glm::vec2(52, 61));
    input.BeginFrame();
    EXPECT_EQ(input.FindTouch(2), nullptr);
    EXPECT_EQ(input.touchCount(), 1);
}

TEST(TouchTest, ASecondDownOfTheSameFingerIsAMove) {
    Input input;
    input.TouchDown(1, {10, 10});
    input.BeginFrame();
    // The id is still down, so this is taken as a move: no second touch is listed and the start
    // stays at (10, 10).
    input.TouchDown(1, {40, 10});
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(1)->startPosition, glm::vec2(10, 10));
    EXPECT_FALSE(input.GetMouseButtonDown(0)) << "no second press";
    EXPECT_EQ(input.MousePosition(), glm::vec2(40, 10));
}

TEST(TouchTest, AFingerThatLiftsAndLandsAgainWithinAFrameBeginsAnew) {
    Input input;
    input.TouchDown(1, {10, 10});
    input.BeginFrame();
    input.TouchUp(1, {10, 10});
    // Unlike a second down without a lift, this is a new touch: it starts at (90, 90) and replaces
    // the old one in the list, which keeps the count at 1.
    input.TouchDown(1, {90, 90});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(1)->startPosition, glm::vec2(90, 90));
    // The old press ends and the new one begins in the same frame, so up, down and held are all
    // true together.
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
}

TEST(ScrollTest, WheelStepsAddUpWithinAFrameAndResetAfter) {
    Input input;
    input.Scroll(1.0f);
    input.Scroll(0.5f);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.ScrollDelta(), 1.5f);
    // A frame without wheel steps reads 0, so the sum does not leak into the next frame and the -2
    // below is not mixed with the earlier 1.5.
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.ScrollDelta(), 0.0f);
    input.Scroll(-2.0f);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.ScrollDelta(), -2.0f);
}

}  // namespace
}  // namespace engine
