// A window's queued events as the runtime's input sees them: keys through the one GLFW table,
// pointer positions flipped to a bottom-left origin, resizes, text and the close request.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/platform/WindowInput.h"

namespace engine::platform {
namespace {

using Type = WindowEvent::Type;

// The designated initializers leave the members not named here at their defaults, so a test spells
// out just what its event carries.
WindowEvent KeyEvent(int glfwKey, int action) {
    return {.type = Type::Key, .code = glfwKey, .action = action};
}
// The position is given as GLFW reports it, with y counted down from the top edge. Turning it over
// is left to FeedInput, so the tests pass raw values here and expect flipped ones from Input.
WindowEvent ButtonEvent(int glfwButton, int action, float x, float y) {
    return {.type = Type::Button, .x = x, .y = y, .code = glfwButton, .action = action};
}
// A resize matters to the events behind it in the same batch, because pointer positions are
// flipped against the height known at that point.
WindowEvent Resize(int width, int height) {
    return {.type = Type::Resize, .width = width, .height = height};
}

// One row of the key table. The name becomes part of the test's name, so it must be unique among
// the rows and hold letters, digits or underscores.
struct KeyCase {
    const char* name;
    int glfw;
    Key key;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name << " from GLFW key code " << c.glfw;
}

// The rows take samples from each run of codes, such as A, Q and Z for the letters, so an offset
// that is wrong at one end shows up. Rows with Key::None pin codes that must not spill over into a
// neighbouring key, such as F13 after F12.
const KeyCase kKeys[] = {
    {"LetterA", GLFW_KEY_A, Key::A},
    {"LetterQ", GLFW_KEY_Q, Key::Q},
    {"LetterZ", GLFW_KEY_Z, Key::Z},
    {"Digit0", GLFW_KEY_0, Key::Num0},
    {"Digit7", GLFW_KEY_7, Key::Num7},
    {"Digit9", GLFW_KEY_9, Key::Num9},
    {"F1", GLFW_KEY_F1, Key::F1},
    {"F12", GLFW_KEY_F12, Key::F12},
    {"Space", GLFW_KEY_SPACE, Key::Space},
    {"BackQuote", GLFW_KEY_GRAVE_ACCENT, Key::BackQuote},
    {"Escape", GLFW_KEY_ESCAPE, Key::Escape},
    {"Enter", GLFW_KEY_ENTER, Key::Enter},
    {"KeypadEnterIsEnter", GLFW_KEY_KP_ENTER, Key::Enter},
    {"Tab", GLFW_KEY_TAB, Key::Tab},
    {"Backspace", GLFW_KEY_BACKSPACE, Key::Backspace},
    // GLFW puts Insert between Backspace and Delete; the engine has no Insert.
    {"Delete", GLFW_KEY_DELETE, Key::Delete},
    {"InsertHasNoName", GLFW_KEY_INSERT, Key::None},
    {"Right", GLFW_KEY_RIGHT, Key::Right},
    {"Left", GLFW_KEY_LEFT, Key::Left},
    {"Down", GLFW_KEY_DOWN, Key::Down},
    {"Up", GLFW_KEY_UP, Key::Up},
    {"F13HasNoName", GLFW_KEY_F13, Key::None},
    {"KeypadDigitHasNoName", GLFW_KEY_KP_5, Key::None},
    {"UnknownKey", GLFW_KEY_UNKNOWN, Key::None},
};

// The parameter is one row of kKeys, so each key passes or fails as a test of its own.
class GlfwKeyTable : public ::testing::TestWithParam<KeyCase> {};

// Checks the table twice: directly through KeyFromGlfw, then by sending a press and a release
// through FeedInput, which shows that the input receives the same key.
TEST_P(GlfwKeyTable, MapsToTheEngineKeyAndReachesTheInput) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(KeyFromGlfw(c.glfw), c.key);
    // A code without an engine key has no state to query, so the lookup above is the whole test
    // for it.
    if (c.key == Key::None) return;
    Input input;
    std::vector<WindowEvent> press = {KeyEvent(c.glfw, GLFW_PRESS)};
    FeedInput(press, input);
    // Key state is read after BeginFrame, which turns the fed events into this frame's state. The
    // same order, feed, begin, then query, runs through the tests below.
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(c.key));
    std::vector<WindowEvent> release = {KeyEvent(c.glfw, GLFW_RELEASE)};
    FeedInput(release, input);
    // A second frame is begun so that the release is seen by itself: the up edge is set and the
    // key no longer counts as held.
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(c.key));
    EXPECT_FALSE(input.GetKey(c.key));
}

// The third argument names each test after its row. Adding a row to kKeys is enough to have it
// run.
INSTANTIATE_TEST_SUITE_P(Keys, GlfwKeyTable, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// The press comes while the height is 960, so y = 10 becomes 960 - 10 = 950. The resize follows,
// so the release at y = 20 becomes 1920 - 20 = 1900. Flipping the whole batch against one height
// would get one of the two wrong.
TEST(WindowInputTest, PointerFlipsAgainstTheHeightInForceWhenItCame) {
    Input input;
    input.SetScreenSize(540, 960);
    std::vector<WindowEvent> events = {
        ButtonEvent(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 100, 10),
        Resize(1080, 1920),
        ButtonEvent(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 200, 20),
    };
    // False means that the batch held no close request, not that the feeding failed.
    EXPECT_FALSE(FeedInput(events, input));
    // The new size can be read before BeginFrame, unlike the buttons and keys.
    EXPECT_EQ(input.ScreenWidth(), 1080);
    EXPECT_EQ(input.ScreenHeight(), 1920);

    // Read the press alone: its position is the one the release later replaces.
    Input pressOnly;
    // This input must start from the same size as the first one, because the resize is not fed to
    // it.
    pressOnly.SetScreenSize(540, 960);
    // The span views the first element of the same vector, so the press is the very event fed
    // above.
    FeedInput(std::span(events).first(1), pressOnly);
    pressOnly.BeginFrame();
    EXPECT_EQ(pressOnly.MousePosition(), glm::vec2(100, 950)) << "flipped against 960";

    // Press and release came in one batch, and both edges must show in this frame. A quick click
    // would be lost if the later event cancelled the earlier one.
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(200, 1900)) << "flipped against 1920";
}

// Of two moves in one batch the last one stands. With a height of 600, y = 599 becomes 1, so the
// flip is height minus y, without a further minus one.
TEST(WindowInputTest, CursorMovesAreFlippedToo) {
    Input input;
    input.SetScreenSize(800, 600);
    std::vector<WindowEvent> events = {{.type = Type::Cursor, .x = 0, .y = 0},
                                       {.type = Type::Cursor, .x = 799, .y = 599}};
    FeedInput(events, input);
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(799, 1));
}

// A resize to 0 by 0 must leave the old size in force. The press at y = 60 then lands at 960 - 60
// = 900; against a height of zero it would be -60.
TEST(WindowInputTest, AMinimisedWindowKeepsTheLastScreenSize) {
    Input input;
    input.SetScreenSize(540, 960);
    std::vector<WindowEvent> events = {Resize(0, 0),
                                       ButtonEvent(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 10, 60)};
    FeedInput(events, input);
    EXPECT_EQ(input.ScreenWidth(), 540);
    EXPECT_EQ(input.ScreenHeight(), 960);
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 900));
}

// GLFW numbers right as 1, middle as 2 and the fourth button as 3. The first two keep their
// numbers in Input, while the last is out of its range and must not wrap round or fall back to
// button 0.
TEST(WindowInputTest, ButtonsBeyondTheInputsThreeAreDropped) {
    Input input;
    std::vector<WindowEvent> events = {
        ButtonEvent(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 5, 5),
        ButtonEvent(GLFW_MOUSE_BUTTON_MIDDLE, GLFW_PRESS, 5, 5),
        ButtonEvent(GLFW_MOUSE_BUTTON_4, GLFW_PRESS, 5, 5),
    };
    FeedInput(events, input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButtonDown(2));
    EXPECT_FALSE(input.GetMouseButtonDown(0)) << "a side button is not a left click";
}

// The first frame establishes the held key, so that the repeat in the second has something to
// repeat.
TEST(WindowInputTest, ARepeatIsNotANewPressAndTextArrivesAsCodepoints) {
    Input input;
    std::vector<WindowEvent> first = {KeyEvent(GLFW_KEY_Q, GLFW_PRESS)};
    FeedInput(first, input);
    input.BeginFrame();
    ASSERT_TRUE(input.GetKeyDown(Key::Q));
    // The repeat travels with two text events. 0xE9 is a single codepoint beyond ASCII, so it must
    // come out as one entry and not as the two bytes it takes in UTF-8.
    std::vector<WindowEvent> held = {KeyEvent(GLFW_KEY_Q, GLFW_REPEAT),
                                     {.type = Type::Text, .code = 'q'},
                                     {.type = Type::Text, .code = 0xE9}};
    FeedInput(held, input);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Q));
    EXPECT_TRUE(input.GetKey(Key::Q));
    EXPECT_EQ(input.TextThisFrame(), (std::vector<unsigned>{'q', 0xE9}));
}

// Offsets within a frame add up: 1 + -3 = -2. For a scroll event x and y are offsets and not a
// place, so neither the 4 nor the flip may reach the pointer.
TEST(WindowInputTest, TheVerticalWheelReachesTheScroll) {
    Input input;
    std::vector<WindowEvent> events = {{.type = Type::Scroll, .x = 4, .y = 1},
                                       {.type = Type::Scroll, .x = 0, .y = -3}};
    FeedInput(events, input);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.ScrollDelta(), -2.0f) << "the horizontal offsets are not scrolling";
    EXPECT_EQ(input.MousePosition(), glm::vec2(0, 0)) << "a wheel does not move the pointer";
}

// The close event stands first on purpose: returning as soon as it is met would drop the Escape
// press behind it.
TEST(WindowInputTest, CloseIsReportedAndTheRestOfTheBatchStillArrives) {
    Input input;
    std::vector<WindowEvent> events = {{.type = Type::Close},
                                       KeyEvent(GLFW_KEY_ESCAPE, GLFW_PRESS)};
    EXPECT_TRUE(FeedInput(events, input));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    // The result speaks for one batch. An empty batch returns false even though the one before it
    // asked to close, so a caller has to act on the request when it is returned.
    std::vector<WindowEvent> none;
    EXPECT_FALSE(FeedInput(none, input));
}

}  // namespace
}  // namespace engine::platform

namespace engine::platform {
namespace {

// The finger's id travels in the code member, which holds the key or button number in other
// events.
WindowEvent TouchEvent(WindowEvent::Type type, int finger, float x, float y) {
    return {.type = type, .x = x, .y = y, .code = finger};
}

// A browser's finger events, frame by frame: a tap that slides a few pixels, with a second
// finger landing and lifting on the way, reads as one press and one release of the pointer
// at the first finger's place, flipped like the mouse's.
TEST(WindowInputTest, TheFirstFingerIsThePointerWhateverTheOthersDo) {
    // Ids 7 and 9 are used so that the pointer must follow whichever finger came down first, and
    // not a finger numbered 0.
    Input input;
    input.SetScreenSize(390, 844);
    const std::vector<std::vector<WindowEvent>> frames = {
        {TouchEvent(Type::TouchDown, 7, 100, 44)},
        {TouchEvent(Type::TouchDown, 9, 300, 600), TouchEvent(Type::TouchMove, 7, 103, 46)},
        {TouchEvent(Type::TouchMove, 9, 250, 500), TouchEvent(Type::TouchUp, 9, 250, 500)},
        {TouchEvent(Type::TouchUp, 7, 104, 47)},
    };
    // Edges are counted over all four frames, so a second press caused by finger 9 or an early
    // release when it lifts would show as a count of 2.
    int downs = 0, ups = 0;
    // A place outside the screen, so a release that was never seen cannot pass for a right one.
    glm::vec2 releasedAt{-1, -1};
    for (const auto& batch : frames) {
        FeedInput(batch, input);
        input.BeginFrame();
        downs += input.GetMouseButtonDown(0) ? 1 : 0;
        if (input.GetMouseButtonUp(0)) {
            ++ups;
            releasedAt = input.MousePosition();
        }
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // Finger 7 lifts at y = 47, and 844 - 47 = 797. The x of 104 comes from the lifting event
    // itself, as the last move was to 103.
    EXPECT_EQ(releasedAt, glm::vec2(104, 797));
}

// The ids go down as 3, 1, 2, so a list sorted by id would fail. The third finger's y of 60
// becomes 844 - 60 = 784, and the first finger still holds mouse button 0.
TEST(WindowInputTest, FingersAreListedAsTouchesInTheOrderTheyWentDown) {
    Input input;
    input.SetScreenSize(390, 844);
    std::vector<WindowEvent> events = {TouchEvent(Type::TouchDown, 3, 10, 20),
                                       TouchEvent(Type::TouchDown, 1, 30, 40),
                                       TouchEvent(Type::TouchDown, 2, 50, 60)};
    FeedInput(events, input);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 3);
    EXPECT_EQ(input.touches()[0].fingerId, 3);
    EXPECT_EQ(input.touches()[2].position, glm::vec2(50, 784));
    EXPECT_TRUE(input.GetMouseButton(0));
}

}  // namespace
}  // namespace engine::platform
