// Frame time: scaled and unscaled deltas, game time, real time and the frame count.
//
// The scaled delta is the frame delta (capped at maximumDeltaTime, so a stall does
// not run dozens of fixed steps) times timeScale. The unscaled delta is the frame
// delta as given. Real time since start-up comes from the runtime's clock.
// Inside FixedUpdate and the physics step, deltaTime reads fixedDeltaTime.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Static access to the current runtime's time, as game code expects.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();          // game time since start-up
    static float unscaledTime();  // sum of unscaled deltas
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static uint64_t frameCount();

    // The values themselves, owned by the runtime.
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double realtime = 0.0;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        double fixedAccumulator = 0.0;
        uint64_t frameCount = 0;
        bool inFixedStep = false;
    };
};

}  // namespace engine
