// Scrolling the open console: the wheel, the Up and Down keys and a vertical drag all stop at
// the oldest kept line and at the newest, and a scrolled-back view holds still as lines arrive.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "ConsoleFixture.h"
#include "engine/console/ConsoleView.h"

namespace engine {
namespace {

const ConsoleView kView(kWidth, kHeight);

// The using declaration makes the protected Press public, since the lambdas in kWays call it from
// outside the class.
class ScrollFixture : public ConsoleFixture {
public:
    using ConsoleFixture::Press;
    void Wheel(float steps) {
        input().Scroll(steps);
        Frame();
    }
    // A drag on the backdrop by `lines` rows; positive pulls down, bringing older lines in.
    void Drag(float lines, float startY = kHeight - 100.0f) {
        // Input y grows upwards, so pulling down subtracts. The default start of 860 lies in the
        // console's half, above 480. Press, move and release each get a frame of their own, so the
        // pointer is seen held at both places.
        glm::vec2 from{270, startY};
        glm::vec2 to = from - glm::vec2(0, lines * kView.lineHeight());
        input().PointerDown(from);
        Frame();
        input().PointerMove(to);
        Frame();
        input().PointerUp(to);
        Frame();
    }
    void OpenWith(int lines) {
        LogLines(lines);
        console->Open();
        Frame();
    }
};

// older and newer are the same movement in opposite directions, and linesPerStep is what one call
// scrolls when no end is in the way.
struct ScrollWay {
    const char* name;
    std::function<void(ScrollFixture&)> older;
    std::function<void(ScrollFixture&)> newer;
    int linesPerStep;
};

void PrintTo(const ScrollWay& w, std::ostream* os) {
    *os << w.name;
}

const ScrollWay kWays[] = {
    {"Keys", [](ScrollFixture& f) { f.Press(Key::Up); },
     [](ScrollFixture& f) { f.Press(Key::Down); }, 1},
    {"Wheel", [](ScrollFixture& f) { f.Wheel(1); }, [](ScrollFixture& f) { f.Wheel(-1); },
     static_cast<int>(DebugConsole::kWheelLines)},
    {"Drag", [](ScrollFixture& f) { f.Drag(10); }, [](ScrollFixture& f) { f.Drag(-10); }, 10},
};

class ScrollWays : public ScrollFixture, public ::testing::WithParamInterface<ScrollWay> {};

TEST_P(ScrollWays, StopsAtBothEnds) {
    const ScrollWay& way = GetParam();
    OpenWith(100);
    // The largest offset puts the oldest line on the top row, with the view still full.
    ASSERT_EQ(console->maxScrollOffset(), 100 - kView.rows());
    way.newer(*this);
    EXPECT_EQ(console->scrollOffset(), 0) << "nothing newer than the newest";
    way.older(*this);
    EXPECT_EQ(console->scrollOffset(), way.linesPerStep);
    // A hundred steps pass the limit of 100 - rows even at one line a step. The single step back
    // below must then move the view at once, which it would not if the excess were stored up.
    for (int i = 0; i < 100; ++i)
        way.older(*this);
    EXPECT_EQ(console->scrollOffset(), console->maxScrollOffset());
    way.newer(*this);
    EXPECT_EQ(console->scrollOffset(), console->maxScrollOffset() - way.linesPerStep);
    for (int i = 0; i < 100; ++i)
        way.newer(*this);
    EXPECT_EQ(console->scrollOffset(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ScrollWays, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

using ScrollTest = ScrollFixture;

TEST_F(ScrollTest, FewerLinesThanRowsDoNotScroll) {
    // One line short of a full view: lines less rows would be -1, so the limit has to be held at
    // 0.
    OpenWith(kView.rows() - 1);
    Press(Key::Up);
    Wheel(2);
    EXPECT_EQ(console->maxScrollOffset(), 0);
    EXPECT_EQ(console->scrollOffset(), 0);
}

TEST_F(ScrollTest, ADragThatStartsOffTheConsoleDoesNotScroll) {
    OpenWith(100);
    Drag(10, kHeight * 0.25f);  // the bottom half shows the game
    EXPECT_EQ(console->scrollOffset(), 0);
}

TEST_F(ScrollTest, AScrolledBackViewHoldsStillAsLinesArrive) {
    OpenWith(100);
    Press(Key::Up);
    Press(Key::Up);
    LogLines(5);
    Frame();
    // Two lines scrolled back plus five new ones. The offset counts from the newest line, so it
    // must grow with each arrival for the same lines to stay in view.
    EXPECT_EQ(console->scrollOffset(), 7);
    Wheel(-10);
    LogLines(5);
    Frame();
    EXPECT_EQ(console->scrollOffset(), 0) << "at the newest it follows the newest";
}

TEST_F(ScrollTest, ClosedItIgnoresScrollingAndOpensAtTheNewest) {
    OpenWith(100);
    Press(Key::Up);
    console->Close();
    Press(Key::Up);
    Wheel(3);
    // The offset was 1 when the console closed, so reading 0 below shows that it is not carried
    // over to the next opening.
    console->Open();
    Frame();
    EXPECT_EQ(console->scrollOffset(), 0);
}

}  // namespace
}  // namespace engine
