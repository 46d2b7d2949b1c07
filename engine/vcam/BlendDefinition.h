// BlendDefinition: how the brain goes from one live virtual camera to the next — a style (the
// curve of the weight over time) and a time in seconds.
#pragma once

namespace engine::vcam {

enum class BlendStyle {
    Cut,        // at once, whatever the time
    EaseInOut,  // slow start, slow end (smoothstep)
    EaseIn,     // slow start, arrives at full speed
    EaseOut,    // leaves at full speed, slow end
    HardIn,     // very slow start (cubic)
    HardOut,    // very slow end (cubic)
    Linear,
};

struct BlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2.0f;  // seconds

    bool IsCut() const { return style == BlendStyle::Cut || !(time > 0.0f); }
};

// The weight of the incoming camera at normalised time t (clamped to 0..1).
float BlendWeight(BlendStyle style, float t);

}  // namespace engine::vcam
