/*
 * Listens to the log through a LogRing and, in each Timers call, handles the toggle, then the
 * scrolling, then draws the slice of the ring that scroll_ selects. scroll_ counts lines back from
 * the newest as a float, so that small drags add up, and is rounded only to choose rows. The
 * player's scrolling goes through ScrollBy, which keeps it within the lines there are.
 */
#include "engine/console/DebugConsole.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/console/ConsoleView.h"
#include "engine/graphics/RenderSystem.h"

namespace engine {

DebugConsole& DebugConsole::Start(Runtime& runtime) {
    if (DebugConsole* existing = Find(runtime)) return *existing;
    return runtime.AddSystem<DebugConsole>(runtime);
}

DebugConsole* DebugConsole::Find(Runtime& runtime) {
    return runtime.GetSystem<DebugConsole>();
}

DebugConsole::DebugConsole(Runtime& runtime, size_t capacity)
    : runtime_(runtime), ring_(std::make_shared<LogRing>(capacity)) {
    Log::AddSink(ring_);
}

DebugConsole::~DebugConsole() {
    Log::RemoveSink(ring_);
}

void DebugConsole::Open() {
    open_ = true;
    scroll_ = 0.0f;
    dragging_ = false;
}

void DebugConsole::Close() {
    open_ = false;
    dragging_ = false;
}

void DebugConsole::Toggle() {
    if (open_)
        Close();
    else
        Open();
}

std::vector<LogEntry> DebugConsole::lines() const {
    std::vector<LogEntry> out;
    ring_->CopyLines(0, ring_->capacity(), out);
    return out;
}

ConsoleView DebugConsole::View() const {
    return ConsoleView(runtime_.input().ScreenWidth(), runtime_.input().ScreenHeight());
}

bool DebugConsole::PressTargetAt(glm::vec2 screenPoint, ScreenHit& hit) {
    if (!open_ || !View().Contains(screenPoint)) return false;
    hit = {nullptr, "debug console"};
    return true;
}

int DebugConsole::scrollOffset() const {
    return static_cast<int>(std::lround(scroll_));
}

int DebugConsole::maxScrollOffset() const {
    int size = static_cast<int>(ring_->size());
    return std::max(0, size - View().rows());
}

void DebugConsole::Timers() {
    if (gestures_.Update(runtime_.input(), runtime_.time().unscaledDeltaTime)) Toggle();
    // Runs before HandleScroll, whose ScrollBy then bounds what is added here within the same
    // frame.
    FollowNewLines();
    if (!open_) return;
    ConsoleView view = View();
    HandleScroll(view);
    Draw(view);
}

// A view scrolled back stays on the lines it shows while new ones arrive below.
void DebugConsole::FollowNewLines() {
    uint64_t total = ring_->total();
    // With scroll_ at 4 and 3 new lines it becomes 7, which shows the same rows. The ring's total
    // is used because its size stops growing once it is full. At 0 the view stays with the newest
    // line.
    if (open_ && scroll_ > 0.0f) scroll_ += static_cast<float>(total - seen_);
    seen_ = total;
}

void DebugConsole::HandleScroll(const ConsoleView& view) {
    const Input& input = runtime_.input();
    float lines = input.ScrollDelta() * kWheelLines;
    if (input.GetKeyDown(Key::Up)) lines += 1.0f;
    if (input.GetKeyDown(Key::Down)) lines -= 1.0f;
    // Called even for 0 lines, since the clamp must also run when only the line count or the
    // screen size has changed.
    ScrollBy(lines, view);
    HandleDrag(view);
}

// The rows follow the pointer: dragging down brings older lines in from the top.
void DebugConsole::HandleDrag(const ConsoleView& view) {
    const Input& input = runtime_.input();
    glm::vec2 pointer = input.MousePosition();
    if (input.GetMouseButtonDown(0)) {
        // Decided at the press alone: a drag begun on the backdrop goes on when the pointer leaves
        // it, and one begun elsewhere never scrolls.
        dragging_ = view.Contains(pointer);
        dragLast_ = pointer;
    }
    if (!dragging_) return;
    // Input y grows upwards, so moving down 40 pixels with 20-pixel rows gives +2 lines. This
    // comes before the release test, so the last movement counts too.
    ScrollBy((dragLast_.y - pointer.y) / view.lineHeight(), view);
    dragLast_ = pointer;
    if (!input.GetMouseButton(0)) dragging_ = false;
}

void DebugConsole::ScrollBy(float lines, const ConsoleView& view) {
    float most = static_cast<float>(std::max(0, static_cast<int>(ring_->size()) - view.rows()));
    scroll_ = std::clamp(scroll_ + lines, 0.0f, most);
}

void DebugConsole::Draw(const ConsoleView& view) {
    auto* render = runtime_.GetSystem<RenderSystem>();
    if (!render) return;
    size_t size = ring_->size();
    size_t back = static_cast<size_t>(scrollOffset());
    // With 100 lines, 10 back and 20 rows, end is 90 and first is 70, and 10 newer lines lie
    // below. The min keeps the unsigned subtraction from wrapping.
    size_t end = size - std::min(back, size);
    size_t rows = static_cast<size_t>(view.rows());
    size_t first = end > rows ? end - rows : 0;
    shown_.clear();
    ring_->CopyLines(first, end - first, shown_);
    view.Draw(render->overlay(), std::span<const LogEntry>(shown_), size - end);
}

}  // namespace engine
