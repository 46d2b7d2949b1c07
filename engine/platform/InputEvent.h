// Input events a window reports: pointer, keys, resize and close, queued per frame.
#pragma once

namespace engine::platform {

// The keys the game and its developer tools use; everything else maps to Unknown.
enum class Key {
    Unknown,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

enum class MouseButton { Left, Right, Middle };

enum class InputEventType {
    MouseDown,
    MouseUp,
    MouseMove,
    KeyDown,
    KeyUp,
    Resize,
    Close,
};

// Positions are in framebuffer pixels, origin top-left, so they match what the renderer draws.
struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    float x = 0.0f;
    float y = 0.0f;
    MouseButton button = MouseButton::Left;
    Key key = Key::Unknown;
    bool repeat = false;  // KeyDown sent again while the key is held
    int width = 0;        // Resize: new framebuffer size
    int height = 0;
};

}  // namespace engine::platform
