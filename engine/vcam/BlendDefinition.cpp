/*
 * Maps normalised time to a blend weight with one polynomial per style.
 */
#include "engine/vcam/BlendDefinition.h"

#include <algorithm>
#include <stdexcept>

namespace engine::vcam {

float BlendWeight(BlendStyle style, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (style) {
        case BlendStyle::Cut:
            return 1.0f;
        case BlendStyle::EaseInOut:
            // At t = 0.25 this gives 0.0625 * 2.5 = 0.156.
            return t * t * (3.0f - 2.0f * t);
        case BlendStyle::EaseIn:
            return t * t * (2.0f - t);  // flat start, slope 1 at the end
        case BlendStyle::EaseOut:
            // Mirrors EaseIn: at t = 0.5 that gives 0.375 and this 0.625.
            return t * (1.0f + t - t * t);  // slope 1 at the start, flat end
        case BlendStyle::HardIn:
            return t * t * t;
        case BlendStyle::HardOut: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case BlendStyle::Linear:
            return t;
    }
    // Reached only by a value cast from outside the enum.
    throw std::out_of_range("BlendStyle outside its members");
}

}  // namespace engine::vcam
