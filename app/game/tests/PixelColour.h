// Small colour helpers for judging rendered frames as a player would: hue and saturation
// survive lighting far better than raw RGB.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace vellmark::testing {

struct Hsv {
    float hue = 0;         // degrees
    float saturation = 0;  // 0..1
    float value = 0;       // 0..1
};

inline Hsv ToHsv(glm::vec3 c) {
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    Hsv out;
    out.value = hi;
    out.saturation = hi > 0 ? (hi - lo) / hi : 0;
    if (hi - lo < 1e-6f) return out;
    float d = hi - lo;
    if (hi == c.r)
        out.hue = 60.0f * std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
    else if (hi == c.g)
        out.hue = 60.0f * ((c.b - c.r) / d + 2.0f);
    else
        out.hue = 60.0f * ((c.r - c.g) / d + 4.0f);
    return out;
}

inline Hsv ToHsv(glm::u8vec4 c) {
    return ToHsv(glm::vec3(c) / 255.0f);
}

// How far apart two colours look, by hue (on the circle) and saturation.
inline float ColourDistance(const Hsv& a, const Hsv& b) {
    float dh = std::abs(a.hue - b.hue);
    dh = std::min(dh, 360.0f - dh) / 180.0f;
    return dh + std::abs(a.saturation - b.saturation) * 0.5f;
}

}  // namespace vellmark::testing
