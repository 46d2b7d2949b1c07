// ConsoleGestures: tells from each frame's input whether the player asked to open or close the
// debug console.
//
// Three ways, so it can be reached on a desktop and on a phone alike:
// - the back-quote key;
// - a three-finger tap: exactly three fingers down at once, every finger lifted within
//   kTapSeconds of the first going down and none moved further than the slop;
// - a long press of pointer button 0 (the mouse, or a primary finger) that starts in the
//   top-left corner square and holds kLongPressSeconds without moving further than the slop.
//   It fires while still held, once per press.
// Distances are fractions of the screen's shorter side, so they feel the same at any density.
// Times are real (unscaled) seconds: a paused game can still open its console.
#pragma once

#include <glm/vec2.hpp>

#include "engine/input/Input.h"

namespace engine {

class ConsoleGestures {
public:
    static constexpr float kTapSeconds = 0.5f;
    static constexpr float kLongPressSeconds = 1.0f;
    static constexpr float kCornerFraction = 0.12f;
    static constexpr float kSlopFraction = 0.04f;
    static constexpr int kTapFingers = 3;

    // True when this frame's input toggles the console; `realDelta` is the frame's real time.
    bool Update(const Input& input, float realDelta);

    // The corner square, in input coordinates (origin bottom left).
    static bool InCorner(const Input& input, glm::vec2 point);
    static float Slop(const Input& input);

private:
    bool FingerTap(const Input& input, float realDelta);
    bool CornerPress(const Input& input, float realDelta);

    struct Tap {
        bool active = false;
        bool spoiled = false;  // moved too far, held too long
        int peakFingers = 0;
        float seconds = 0.0f;
    };
    struct Press {
        bool active = false;
        glm::vec2 start{0.0f};
        float seconds = 0.0f;
    };
    Tap tap_;
    Press press_;
};

}  // namespace engine
