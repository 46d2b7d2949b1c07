// FramePacer: holds a window's frames to the display's refresh when the swap does not.
//
// With vsync working, the buffer swap blocks until the display takes the frame, and frames
// come one refresh interval apart. Where it does not block (Xvfb, some drivers, vsync turned
// off by the user), a loop would draw a still board flat out. Called once per frame right
// after the swap, AfterSwap() measures the time since the previous call; when that is well
// short of an interval (under 90%), the swap did not wait, and it sleeps the rest. Late
// wake-ups are paid back from the next frame's sleep, so the rate holds at the refresh; a
// frame that ran long is not caught up. The clock and the sleep are passed in, so tests drive
// it with a fake clock.
//
// A frame with nothing new to show is not swapped, so nothing blocks it: AfterStillFrame()
// waits the rest of the interval through the given wait, which an event may end early (the
// window's event wait), so a press is answered at once. The game keeps stepping once an
// interval, which keeps its time as it was; only the drawing is left out.
#pragma once

#include <functional>

namespace engine::platform {

class FramePacer {
public:
    using Now = std::function<double()>;  // seconds, steady
    using Sleep = std::function<void(double seconds)>;

    static constexpr double kFallbackHz = 60.0;

    // A refresh of 0 or less (unknown) counts as kFallbackHz.
    FramePacer(double refreshHz, Now now, Sleep sleep);
    // A pacer on the steady clock that sleeps the thread.
    static FramePacer System(double refreshHz);

    // Returns the seconds slept (0 when the swap waited by itself).
    double AfterSwap();
    // After a frame that was not drawn nor swapped: waits until the interval is up, through
    // `wait`, which may return early. Returns the seconds asked of it.
    double AfterStillFrame(const Sleep& wait);
    double interval() const { return interval_; }

private:
    double interval_;
    Now now_;
    Sleep sleep_;
    double last_ = -1.0;  // when the previous frame was due to end
};

}  // namespace engine::platform
