/*
 * Checks the easing functions and keyed curves as pure functions, then checks that both reach a
 * running tween. The table pairs each ease with expected samples, and one loop compares them with
 * EaseValue. The curve tests build keys by hand and evaluate between, on and outside them. The
 * last two tests need a Runtime constructed before the first To call, because tweens register with
 * the current runtime's TweenSystem and move only when Step is called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"

using namespace engine::tween;

namespace {

struct EaseCase {
    Ease ease;
    float at[3];  // values at t = 0.25, 0.5, 0.75 from the closed forms
};

// Reference values worked out from the textbook formulas (back overshoot 1.70158,
// elastic period 1/3 and 1/4.5, bounce 7.5625 / 2.75).
const EaseCase kCases[] = {
    {Ease::Linear, {0.250000f, 0.500000f, 0.750000f}},
    {Ease::InSine, {0.076120f, 0.292893f, 0.617317f}},
    {Ease::OutSine, {0.382683f, 0.707107f, 0.923880f}},
    {Ease::InOutSine, {0.146447f, 0.500000f, 0.853553f}},
    {Ease::InQuad, {0.062500f, 0.250000f, 0.562500f}},
    {Ease::OutQuad, {0.437500f, 0.750000f, 0.937500f}},
    {Ease::InOutQuad, {0.125000f, 0.500000f, 0.875000f}},
    {Ease::InCubic, {0.015625f, 0.125000f, 0.421875f}},
    {Ease::OutCubic, {0.578125f, 0.875000f, 0.984375f}},
    {Ease::InOutCubic, {0.062500f, 0.500000f, 0.937500f}},
    {Ease::InQuart, {0.003906f, 0.062500f, 0.316406f}},
    {Ease::OutQuart, {0.683594f, 0.937500f, 0.996094f}},
    {Ease::InOutQuart, {0.031250f, 0.500000f, 0.968750f}},
    {Ease::InQuint, {0.000977f, 0.031250f, 0.237305f}},
    {Ease::OutQuint, {0.762695f, 0.968750f, 0.999023f}},
    {Ease::InOutQuint, {0.015625f, 0.500000f, 0.984375f}},
    {Ease::InExpo, {0.005524f, 0.031250f, 0.176777f}},
    {Ease::OutExpo, {0.823223f, 0.968750f, 0.994476f}},
    {Ease::InOutExpo, {0.015625f, 0.500000f, 0.984375f}},
    {Ease::InCirc, {0.031754f, 0.133975f, 0.338562f}},
    {Ease::OutCirc, {0.661438f, 0.866025f, 0.968246f}},
    {Ease::InOutCirc, {0.066987f, 0.500000f, 0.933013f}},
    {Ease::InBack, {-0.064137f, -0.087698f, 0.182590f}},
    {Ease::OutBack, {0.817410f, 1.087697f, 1.064137f}},
    {Ease::InOutBack, {-0.099682f, 0.500000f, 1.099682f}},
    {Ease::InElastic, {-0.005524f, -0.015625f, 0.088388f}},
    {Ease::OutElastic, {0.911612f, 1.015625f, 1.005524f}},
    {Ease::InOutElastic, {0.011969f, 0.500000f, 0.988031f}},
    {Ease::InBounce, {0.027344f, 0.234375f, 0.527344f}},
    {Ease::OutBounce, {0.472656f, 0.765625f, 0.972656f}},
    {Ease::InOutBounce, {0.117188f, 0.500000f, 0.882812f}},
};

TEST(EaseTest, MatchesClosedFormsAndHitsBothEnds) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(EaseName(c.ease));
        // The end checks use a tighter tolerance than the samples, since a tween must land on its
        // end value whatever the ease does on the way.
        EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.at[0], 2e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.at[1], 2e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 0.75f), c.at[2], 2e-5f);
    }
}

TEST(CurveTest, HermiteSegmentsFollowTangents) {
    // Flat tangents give the smoothstep; slopes of 2 bend the segment into an S.
    Curve flat({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // With zero slopes the value is 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);
    Curve steep({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 2.0f, 0.0f}});
    // The slopes add 2(t³ - 2t² + t) for leaving the first key and 2(t³ - t²) for arriving at the
    // second: 0.15625 + 0.28125 - 0.09375 = 0.34375.
    EXPECT_NEAR(steep.Evaluate(0.25f), 0.34375f, 1e-6f);
    EXPECT_NEAR(Curve::Linear().Evaluate(0.3f), 0.3f, 1e-6f);
    // Keys added out of order are sorted; each segment runs between its own two keys.
    Curve peak;
    peak.AddKey({2.0f, 0.0f, 0.0f, 0.0f});
    peak.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
    peak.AddKey({1.0f, 1.0f, 0.0f, 0.0f});
    // Time 1.5 lies in the falling segment from key 1 to key 2. At 1.25 that segment is a quarter
    // done, so the value is 1 - 0.15625 = 0.84375.
    EXPECT_NEAR(peak.Evaluate(1.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(peak.Evaluate(1.25f), 0.84375f, 1e-6f);
}

TEST(CurveTest, HoldsEndsAndStepsOnInfiniteTangents) {
    Curve c({{0.2f, 3.0f, 0.0f, 0.0f}, {0.8f, 5.0f, 0.0f, 0.0f}});
    // Outside its keys a curve holds the nearest key's value and does not extrapolate.
    EXPECT_EQ(c.Evaluate(-1.0f), 3.0f);
    EXPECT_EQ(c.Evaluate(2.0f), 5.0f);
    const float inf = std::numeric_limits<float>::infinity();
    Curve step({{0.0f, 0.0f, 0.0f, inf}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // An infinite tangent on the left key turns the segment into a step: the left value holds
    // until the right key's time is reached. A curve without keys evaluates to 0.
    EXPECT_EQ(step.Evaluate(0.99f), 0.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
}

constexpr float kDt = 1.0f / 60.0f;

TEST(DefaultEaseTest, UnsetMeansOutQuadUntilTheSettingChanges) {
    engine::Runtime runtime;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    To(&a, 1.0f, 1.0f);                       // no ease given
    To(&b, 1.0f, 1.0f).SetEase(Ease::Unset);  // the unset value chosen explicitly
    // Changing the default must not reach back to a and b, which were set up while it was still
    // OutQuad. After 0.5 s they stand at 0.75, while c follows InCubic to 0.5³ = 0.125.
    TweenSystem::Current().SetDefaultEase(Ease::InCubic);
    To(&c, 1.0f, 1.0f);
    for (int i = 0; i < 30; ++i)
        runtime.Step(kDt);
    EXPECT_NEAR(a, 0.75f, 1e-4f);
    EXPECT_NEAR(b, 0.75f, 1e-4f);
    EXPECT_NEAR(c, 0.125f, 1e-4f);
}

TEST(DefaultEaseTest, CustomCurveDrivesATween) {
    engine::Runtime runtime;
    float v = 0.0f;
    Tween t =
        To(&v, 10.0f, 1.0f).SetEase(Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}));
    // Passing a Curve switches the reported ease to Custom. After 15 frames t is 0.25, where this
    // smoothstep gives 0.15625, times the end value 10.
    EXPECT_EQ(t.GetEase(), Ease::Custom);
    for (int i = 0; i < 15; ++i)
        runtime.Step(kDt);
    EXPECT_NEAR(v, 1.5625f, 1e-3f);
}

}  // namespace
