// Ease curves: how a tween's normalised time (0..1) maps to its progress.
//
// Each family comes in In (slow start), Out (slow end) and InOut. Back and Elastic
// overshoot below 0 or above 1 on purpose. Unset stands for the tween system's
// default ease (OutQuad unless changed with TweenSystem::SetDefaultEase); Custom is
// what a tween reports when it follows a keyframed Curve instead.
#pragma once

#include <cstdint>

namespace engine::tween {

enum class Ease : uint8_t {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,
};

inline constexpr Ease kBuiltInDefaultEase = Ease::OutQuad;

// Progress at normalised time t. Unset and Custom evaluate as the built-in default;
// the tween system resolves them before calling this.
float EaseValue(Ease ease, float t);

const char* EaseName(Ease ease);

}  // namespace engine::tween
