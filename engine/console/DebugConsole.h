// DebugConsole: the in-game console that shows the last log lines over the game.
//
// Start(runtime) adds it to a runtime once (a second call returns the same console); from then
// on it keeps the last kCapacity log entries, whether open or not, and gives the log back its
// earlier sinks untouched when it goes with the runtime.
//
// Toggled by the back-quote key, a three-finger tap, or a one-second press in the top-left
// corner (see ConsoleGestures). While open it is drawn on the debug overlay each frame and
// scrolls by the mouse wheel, the Up and Down keys, or a vertical drag of the pointer that
// starts on it; the newest line is at the bottom and the scroll stops at both ends. While
// scrolled back, new lines do not move the view. Opening shows the newest lines.
//
// The game still reads every key, tap and drag from the input; while open, the console is a
// screen layer above the interface, so a press on its backdrop reaches neither the interface
// nor the board (see Picker). It reads the input in the timer step; without a render system
// (headless runs) it still keeps lines and toggles, and draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Log.h"
#include "engine/collision/ScreenLayer.h"
#include "engine/console/ConsoleGestures.h"
#include "engine/console/LogRing.h"
#include "engine/core/Runtime.h"

namespace engine {

class ConsoleView;

class DebugConsole final : public RuntimeSystem, public ScreenLayer {
public:
    static constexpr size_t kCapacity = 500;
    static constexpr float kWheelLines = 3.0f;  // per wheel step

    static DebugConsole& Start(Runtime& runtime);
    static DebugConsole* Find(Runtime& runtime);

    explicit DebugConsole(Runtime& runtime, size_t capacity = kCapacity);
    ~DebugConsole() override;
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    bool isOpen() const { return open_; }
    void Open();
    void Close();
    void Toggle();

    // The kept entries, oldest first.
    std::vector<LogEntry> lines() const;
    // The sink itself; it outlives the console only as far as this handle keeps it.
    std::shared_ptr<const LogRing> history() const { return ring_; }
    // How many lines the view is moved back from the newest; 0 shows the newest at the bottom.
    int scrollOffset() const;
    // The furthest back the view goes on the current screen.
    int maxScrollOffset() const;

    void Timers() override;

    static constexpr int kScreenOrder = 100;  // drawn on the overlay, above the interface
    int ScreenOrder() const override { return kScreenOrder; }
    bool PressTargetAt(glm::vec2 screenPoint, ScreenHit& hit) override;

private:
    ConsoleView View() const;
    void FollowNewLines();
    void HandleScroll(const ConsoleView& view);
    void HandleDrag(const ConsoleView& view);
    void ScrollBy(float lines, const ConsoleView& view);
    void Draw(const ConsoleView& view);

    Runtime& runtime_;
    std::shared_ptr<LogRing> ring_;
    ConsoleGestures gestures_;
    bool open_ = false;
    float scroll_ = 0.0f;  // lines back from the newest
    uint64_t seen_ = 0;    // the ring's total when the view last caught up
    bool dragging_ = false;
    glm::vec2 dragLast_{0.0f};
    std::vector<LogEntry> shown_;  // this frame's rows, kept for its memory
};

}  // namespace engine
