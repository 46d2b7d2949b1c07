/*
 * Recognises the key, tap and press that toggle the console, from per-frame input. Update feeds
 * the same frame to both recognisers, and each carries its own state between frames, so it has to
 * run once per frame with that frame's real time. Slop ends a press at once but only marks a tap
 * as spoiled until its fingers lift.
 */
#include "engine/console/ConsoleGestures.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Sixty frames of 1/60 s add up to a hair under one second in floats.
constexpr float kTimeEpsilon = 1e-4f;

float ShorterSide(const Input& input) {
    return static_cast<float>(std::min(input.ScreenWidth(), input.ScreenHeight()));
}

bool AnyFingerDown(const Input& input) {
    return std::any_of(input.touches().begin(), input.touches().end(),
                       [](const Touch& t) { return t.phase != TouchPhase::Ended; });
}

}  // namespace

// On a 1920 by 1080 screen the side is 0.12 * 1080 = 129.6, so a point counts when x is at most
// 129.6 and y at least 950.4.
bool ConsoleGestures::InCorner(const Input& input, glm::vec2 point) {
    float side = kCornerFraction * ShorterSide(input);
    return point.x <= side && point.y >= static_cast<float>(input.ScreenHeight()) - side;
}

float ConsoleGestures::Slop(const Input& input) {
    return kSlopFraction * ShorterSide(input);
}

// Both recognisers run before the results are combined; a short-circuiting test would skip one and
// leave its timer behind.
bool ConsoleGestures::Update(const Input& input, float realDelta) {
    bool key = input.GetKeyDown(Key::BackQuote);
    bool tap = FingerTap(input, realDelta);
    bool press = CornerPress(input, realDelta);
    return key || tap || press;
}

// From the first finger down until the last one lifts.
bool ConsoleGestures::FingerTap(const Input& input, float realDelta) {
    if (!tap_.active) {
        if (!input.touchBeganThisFrame()) return false;
        tap_ = {.active = true};
    } else {
        tap_.seconds += realDelta;
    }
    // Fingers rarely land in the same frame, so the largest count seen so far is kept.
    tap_.peakFingers = std::max(tap_.peakFingers, input.touchCount());
    float slop = Slop(input);
    for (const Touch& t : input.touches())
        if (glm::distance(t.position, t.startPosition) > slop) tap_.spoiled = true;
    if (tap_.seconds > kTapSeconds + kTimeEpsilon) tap_.spoiled = true;
    if (AnyFingerDown(input)) return false;
    // Cleared for a spoiled tap too, so the next finger down starts afresh.
    tap_.active = false;
    return !tap_.spoiled && tap_.peakFingers == kTapFingers;
}

bool ConsoleGestures::CornerPress(const Input& input, float realDelta) {
    glm::vec2 pointer = input.MousePosition();
    if (input.GetMouseButtonDown(0)) {
        press_ = {.active = InCorner(input, pointer), .start = pointer};
        return false;  // the frame it went down holds for no time yet
    }
    if (!press_.active) return false;
    if (!input.GetMouseButton(0) || glm::distance(pointer, press_.start) > Slop(input)) {
        press_.active = false;
        return false;
    }
    press_.seconds += realDelta;
    if (press_.seconds + kTimeEpsilon < kLongPressSeconds) return false;
    // Ending the press here makes it fire once; another needs a new button-down.
    press_.active = false;
    return true;
}

}  // namespace engine
