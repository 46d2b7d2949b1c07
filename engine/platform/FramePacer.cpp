#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine::platform {
namespace {

// A swap that came back within this share of an interval waited for the display.
constexpr double kWaitedShare = 0.9;

}  // namespace

FramePacer::FramePacer(double refreshHz, Now now, Sleep sleep)
    : interval_(1.0 / (refreshHz > 0.0 ? refreshHz : kFallbackHz)),
      now_(std::move(now)),
      sleep_(std::move(sleep)) {}

FramePacer FramePacer::System(double refreshHz) {
    return FramePacer(
        refreshHz,
        [] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
        },
        [](double seconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        });
}

double FramePacer::AfterSwap() {
    double now = now_();
    if (last_ < 0.0) {
        last_ = now;
        return 0.0;
    }
    double elapsed = now - last_;
    if (elapsed >= interval_ * kWaitedShare) {
        last_ = now;
        return 0.0;
    }
    double rest = interval_ - elapsed;
    sleep_(rest);
    double due = last_ + interval_;
    // An oversleep shortens the next frame's sleep; one longer than a frame is forgiven.
    last_ = now_() - due < interval_ ? due : now_();
    return rest;
}

double FramePacer::AfterStillFrame(const Sleep& wait) {
    double now = now_();
    double rest = last_ < 0.0 ? interval_ : std::min(last_ + interval_ - now, interval_);
    if (rest > 0.0) wait(rest);
    // Counted from the end of the wait: an early wake-up (an event) starts a frame now.
    last_ = now_();
    return std::max(rest, 0.0);
}

}  // namespace engine::platform
