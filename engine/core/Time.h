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
    // The current runtime's time, for the program's composition root and tests; a component
    // reads its own runtime's: gameObject()->runtime().time().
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

        // A negative scale is taken as 0.
        void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
        // A step that is not positive is ignored.
        void SetFixedDeltaTime(float seconds) {
            if (seconds > 0.0f) fixedDeltaTime = seconds;
        }
    };
};

}  // namespace engine
