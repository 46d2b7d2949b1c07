// Pointer, touch, scroll-wheel and keyboard input, sampled once per frame.
//
// A source (the window, a test, a headless script) queues raw events at any time;
// at the start of each frame the runtime calls BeginFrame, which turns the queued
// events into this frame's edges. A press and a release queued within one frame
// both show: the button reads down and up in the same frame.
//
// Positions are screen pixels with the origin at the bottom left, y up, as
// mainstream engines report them. The axes "Mouse X" and "Mouse Y" are this frame's
// pointer motion in pixels times 0.1, the usual default sensitivity.
//
// Touches, so that code written for the mouse works unchanged with fingers:
// - The first finger down while no other finger is down is the primary one: it drives
//   pointer button 0 (press, move, release) exactly as the mouse would.
// - Other fingers never move or release the pointer; they are seen only as touches.
// - When the primary finger lifts the pointer is released, even if other fingers stay;
//   a finger that goes down while others are still down does not press it again.
// - Nothing here cancels a press: a tap that slides a few pixels still presses and
//   releases the pointer, and a click is for the reader to judge.
// - While a finger is listed (down, or lifted this frame), pointer events are the platform's
//   imitation of the fingers (a browser's GLFW sends a press, a release and moves at a stale
//   cursor for every finger event) and are dropped: the second finger's imitated release
//   would otherwise move the release of the first away from its screw.
// - A touch stays listed in the frame it ended (phase Ended) and is gone the next; one that
//   went down and up within a frame reads Ended with `began` set. A second "down" for a
//   finger already down counts as a move; a move or lift of an unknown finger is dropped.
//
// The scroll wheel reads as this frame's sum of wheel steps, positive away from the user.
//
// A session recorder watches the events each frame takes, from whichever source queued them;
// a replay queues the recorded ones back the way a window does, so nothing downstream can
// tell them from a player's.
#pragma once

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class Key {
    None = 0,
    Space = 32,
    Num0 = 48,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    A = 65,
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
    Escape = 256,
    Enter,
    Tab,
    Backspace,
    Delete,
    Right,
    Left,
    Down,
    Up,
    F1 = 290,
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
    BackQuote = 96,
    Count = 320
};

struct InputEvent {
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
        Text,
        TouchDown,
        TouchMove,
        TouchUp,
        Scroll
    };
    Type type;
    int button = 0;  // pointer button, the key as an int, or the finger id
    glm::vec2 position{0.0f};
    unsigned codepoint = 0;  // Text events
    float scroll = 0.0f;     // Scroll events: wheel steps, positive away from the user
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 startPosition{0.0f};  // where the finger went down
    TouchPhase phase = TouchPhase::Began;
    bool began = false;  // went down this frame (also when it already ended again)
};

class Input {
public:
    static constexpr int kButtons = 3;
    static constexpr float kAxisSensitivity = 0.1f;

    // Feeding, from any source.
    void Queue(const InputEvent& event) { queued_.push_back(event); }
    void PointerDown(glm::vec2 position, int button = 0);
    void PointerUp(glm::vec2 position, int button = 0);
    void PointerMove(glm::vec2 position);
    void KeyDown(Key key);
    void KeyUp(Key key);
    void TypeText(unsigned codepoint);
    void TouchDown(int fingerId, glm::vec2 position);
    void TouchMove(int fingerId, glm::vec2 position);
    void TouchUp(int fingerId, glm::vec2 position);
    void Scroll(float steps);
    void SetScreenSize(int width, int height);

    // Called with each frame's events as BeginFrame takes them, before they apply; an empty
    // function stops the watch. The watcher must stop it before it goes.
    using FrameEventsWatcher = std::function<void(std::span<const InputEvent>)>;
    void WatchFrameEvents(FrameEventsWatcher watcher) { watcher_ = std::move(watcher); }

    // Called by the runtime at the start of each frame.
    void BeginFrame();

    // Reading, during the frame.
    bool GetMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
    bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
    glm::vec2 MousePosition() const { return position_; }
    float GetAxis(std::string_view name) const;
    bool GetKeyDown(Key key) const { return keyDown_[Index(key)]; }
    bool GetKey(Key key) const { return keyHeld_[Index(key)]; }
    bool GetKeyUp(Key key) const { return keyUp_[Index(key)]; }
    const std::vector<unsigned>& TextThisFrame() const { return text_; }
    float ScrollDelta() const { return scroll_; }
    // This frame's touches in the order the fingers went down, ended ones included.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* FindTouch(int fingerId) const;
    bool touchBeganThisFrame() const;
    // The finger driving pointer button 0, if one does.
    std::optional<int> primaryFinger() const { return primary_; }
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }

private:
    static bool Valid(int button) { return button >= 0 && button < kButtons; }
    static size_t Index(Key key);
    Touch* FindTouchMutable(int fingerId);
    void AgeTouches();
    void PressPointer(glm::vec2 position, int button);
    void ReleasePointer(glm::vec2 position, int button);
    void ApplyTouchDown(const InputEvent& e);
    void ApplyTouchMove(const InputEvent& e);
    void ApplyTouchUp(const InputEvent& e);
    bool ImitatedByPlatform(const InputEvent& e) const;
    void Apply(const InputEvent& e);

    std::vector<InputEvent> queued_;
    FrameEventsWatcher watcher_;
    std::array<bool, kButtons> down_{}, held_{}, up_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyDown_{}, keyHeld_{}, keyUp_{};
    std::vector<unsigned> text_;
    std::vector<Touch> touches_;
    std::optional<int> primary_;
    float scroll_ = 0.0f;
    glm::vec2 position_{0.0f};
    glm::vec2 lastPosition_{0.0f};
    glm::vec2 motion_{0.0f};
    int width_ = 1080;
    int height_ = 1920;
};

}  // namespace engine
