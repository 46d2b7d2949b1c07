// WindowEvent: what a window's callbacks report, queued as it came until the frame feeds it
// to the runtime's input (see WindowInput.h).
//
// Values are the window system's own (GLFW key, action and button codes), so the one mapping
// to engine keys lives in one place and a test can queue events without a window. Touches come
// from the browser (GLFW has none on the desktop), one event per finger that changed. Positions
// and sizes are framebuffer pixels, origin top left.
#pragma once

namespace engine::platform {

struct WindowEvent {
    enum class Type {
        Cursor,
        Button,
        Key,
        Text,
        Resize,
        Close,
        Scroll,
        TouchDown,
        TouchMove,
        TouchUp
    };

    Type type = Type::Cursor;
    float x = 0.0f;  // Cursor, Button, Touch*: the pointer or finger; Scroll: the wheel's offsets
    float y = 0.0f;
    int code = 0;    // Button: GLFW button; Key: GLFW key code; Text: the codepoint; Touch*: finger
    int action = 0;  // Button, Key: GLFW_PRESS, GLFW_RELEASE or GLFW_REPEAT
    int width = 0;   // Resize: the new framebuffer size
    int height = 0;
};

}  // namespace engine::platform
