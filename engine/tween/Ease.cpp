/*
 * Maps normalised time to progress with one closed formula per ease, chosen by the switch in
 * EaseValue. Out forms are the In forms mirrored, 1 - In(1 - t), and InOut forms join two halves
 * that meet at 0.5. Nothing clamps t in general, so callers are expected to pass 0 to 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // overshoot of about 10%
constexpr float kBackInOut = kBack * 1.525f;

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
float InOutPower(float t, int n) {
    // The factor 2^(n-1) makes this half reach exactly 0.5 at the middle, where the other half
    // begins. For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    if (t < 0.5f) return Power(2.0f, n - 1) * Power(t, n);
    return 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas of equal curvature, each shifted to its own centre. The added constants are the
// low points of the rebounds, and neighbouring arcs both reach 1 where they meet: at t = 2 / d the
// second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // The ends are returned exactly because the formula misses at the start: at t = 0 it would
    // give about -0.0005. OutElastic has the matching gap at t = 1.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}
float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float c = 2.0f * kPi / 4.5f;
    // One sine serves both halves. At t = 0.5 it is -1, so each half gives 0.5 and the curve has
    // no jump.
    const float s = std::sin((20.0f * t - 11.125f) * c);
    if (t < 0.5f) return -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f;
    return std::exp2(-20.0f * t + 10.0f) * s / 2.0f + 1.0f;
}

float InExpo(float t) {
    // Without the test, t = 0 would give 2^-10, about 0.001, and a tween would not start at its
    // exact start value. OutExpo needs the same at t = 1.
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}
float InOutExpo(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    if (t < 0.5f) return std::exp2(20.0f * t - 10.0f) / 2.0f;
    return (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}

float InCirc(float t) {
    // The fmax keeps the root's argument from going negative when t strays past 1, which would
    // give NaN. Inside the range this is a quarter circle: t = 0.6 gives 1 - 0.8 = 0.2.
    return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
}
float OutCirc(float t) {
    return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
}
float InOutCirc(float t) {
    if (t < 0.5f) return (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t))) / 2.0f;
    const float u = -2.0f * t + 2.0f;
    return (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) + 1.0f) / 2.0f;
}

float InBack(float t) {
    // The subtracted square wins at first, so progress dips to about -0.1 near t = 0.42 before
    // rising to 1.
    return (kBack + 1.0f) * t * t * t - kBack * t * t;
}
float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    const float c = kBackInOut;
    if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        // These two share OutQuad's branch, which has to stay in step with kBuiltInDefaultEase.
        case Ease::Unset:
        case Ease::Custom:
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOutCirc(t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs the bounce at double speed and half height: t = 0.25 gives (1 -
            // 0.765625) / 2, about 0.117, and t = 0.75 gives about 0.883.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer; it then
    // behaves as Linear.
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's numeric value, so the names must follow the declaration order of Ease;
    // inserting an ease means inserting its name at the same position. Values past the table
    // return "?".
    static const char* const kNames[] = {
        "Unset",     "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",
        "OutQuad",   "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",
        "OutQuart",  "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",
        "OutExpo",   "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",
        "OutBack",   "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce",
        "OutBounce", "InOutBounce", "Custom"};
    auto i = static_cast<size_t>(ease);
    return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "?";
}

}  // namespace engine::tween
