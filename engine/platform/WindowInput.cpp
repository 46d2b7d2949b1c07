/*
 * Turns the window system's queued events into calls on the engine's Input, in the order they
 * came. FeedInput walks the batch once and passes each event to the matching Input method; key
 * events first go through KeyFromGlfw, which searches the ranges and then the single pairs.
 * Nothing is kept here between calls: Input holds the state, including the screen height used to
 * flip positions.
 */
#include "engine/platform/WindowInput.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace engine::platform {
namespace {

// Runs of consecutive codes on both sides.
struct KeyRange {
    int glfwFirst;
    int glfwLast;
    Key first;
};

// Key's enumerators must run in the same order as GLFW's codes inside each range, because the
// mapping adds an offset: GLFW_KEY_C is two past GLFW_KEY_A, so it becomes Key::A + 2.
constexpr KeyRange kRanges[] = {
    {GLFW_KEY_A, GLFW_KEY_Z, Key::A},
    {GLFW_KEY_0, GLFW_KEY_9, Key::Num0},
    {GLFW_KEY_F1, GLFW_KEY_F12, Key::F1},
};

struct KeyPair {
    int glfw;
    Key key;
};

// Codes that fit no range. Several codes may share a key, as both Enter keys do.
constexpr KeyPair kSingles[] = {
    {GLFW_KEY_SPACE, Key::Space},         {GLFW_KEY_GRAVE_ACCENT, Key::BackQuote},
    {GLFW_KEY_ESCAPE, Key::Escape},       {GLFW_KEY_ENTER, Key::Enter},
    {GLFW_KEY_KP_ENTER, Key::Enter},      {GLFW_KEY_TAB, Key::Tab},
    {GLFW_KEY_BACKSPACE, Key::Backspace}, {GLFW_KEY_DELETE, Key::Delete},
    {GLFW_KEY_RIGHT, Key::Right},         {GLFW_KEY_LEFT, Key::Left},
    {GLFW_KEY_DOWN, Key::Down},           {GLFW_KEY_UP, Key::Up},
};

// GLFW's left, right and middle buttons are the input's 0, 1 and 2; it has no others.
bool IsInputButton(int glfwButton) {
    return glfwButton >= GLFW_MOUSE_BUTTON_LEFT && glfwButton < Input::kButtons;
}

void FeedKey(const WindowEvent& e, Input& input) {
    Key key = KeyFromGlfw(e.code);
    // Unmapped keys are dropped here, so Input is not told of Key::None.
    if (key == Key::None) return;
    if (e.action == GLFW_PRESS) input.KeyDown(key);
    if (e.action == GLFW_RELEASE) input.KeyUp(key);
    // GLFW_REPEAT: the key is still held, not pressed again.
}

}  // namespace

Key KeyFromGlfw(int glfwKey) {
    for (const KeyRange& r : kRanges)
        if (glfwKey >= r.glfwFirst && glfwKey <= r.glfwLast)
            return static_cast<Key>(static_cast<int>(r.first) + (glfwKey - r.glfwFirst));
    for (const KeyPair& p : kSingles)
        if (p.glfw == glfwKey) return p.key;
    return Key::None;
}

bool FeedInput(std::span<const WindowEvent> events, Input& input) {
    bool close = false;
    for (const WindowEvent& e : events) {
        // Worked out afresh for each event, since a Resize handled just before changes
        // ScreenHeight(). With a height of 960, a y of 100 becomes 860. Event types without a
        // position ignore the result.
        glm::vec2 point{e.x, static_cast<float>(input.ScreenHeight()) - e.y};
        switch (e.type) {
            case WindowEvent::Type::Cursor:
                input.PointerMove(point);
                break;
            case WindowEvent::Type::Button:
                if (!IsInputButton(e.code)) break;
                if (e.action == GLFW_PRESS) input.PointerDown(point, e.code);
                if (e.action == GLFW_RELEASE) input.PointerUp(point, e.code);
                break;
            case WindowEvent::Type::Key:
                FeedKey(e, input);
                break;
            case WindowEvent::Type::Text:
                input.TypeText(static_cast<unsigned>(e.code));
                break;
            case WindowEvent::Type::Scroll:
                input.Scroll(e.y);  // the vertical wheel; GLFW's up is positive, as ours
                break;
            case WindowEvent::Type::Resize:
                // A minimised window reports 0 x 0; the last real size stays.
                if (e.width > 0 && e.height > 0) input.SetScreenSize(e.width, e.height);
                break;
            case WindowEvent::Type::TouchDown:
                input.TouchDown(e.code, point);
                break;
            case WindowEvent::Type::TouchMove:
                input.TouchMove(e.code, point);
                break;
            case WindowEvent::Type::TouchUp:
                input.TouchUp(e.code, point);
                break;
            case WindowEvent::Type::Close:
                // Closing does not end the loop, so events queued after it are still fed.
                close = true;
                break;
        }
    }
    return close;
}

}  // namespace engine::platform
