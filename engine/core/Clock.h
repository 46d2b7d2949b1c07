// Clocks that give the runtime its real time.
//
// Tests and headless runs use SteppedClock: real time advances by exactly the delta
// given to each frame, so real-time waits are as deterministic as game-time ones.
// The windowed game uses SystemClock.
#pragma once

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;                 // seconds
    virtual void OnFrame(double /*frameDelta*/) {}  // called at the start of each frame
};

class SteppedClock final : public Clock {
public:
    double Now() const override { return now_; }
    void OnFrame(double frameDelta) override { now_ += frameDelta; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

class SystemClock final : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

}  // namespace engine
