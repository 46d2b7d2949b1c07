/*
 * Checks the vibration patterns built for haptic presets and for constant vibrations. A pattern is
 * a list of milliseconds that alternates vibration and pause, starting with a vibration, and an
 * empty list means no vibration. Presets are checked for shape, total length and relative
 * strength, while constant vibrations go through a table of ordinary, extreme and invalid inputs.
 */
#include "engine/haptics/VibrationPattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::haptics {
namespace {

// None is left out because it must yield an empty pattern, which the preset test checks
// separately.
constexpr HapticTypes kPresets[] = {
    HapticTypes::Selection,   HapticTypes::Success,     HapticTypes::Warning,
    HapticTypes::Failure,     HapticTypes::LightImpact, HapticTypes::MediumImpact,
    HapticTypes::HeavyImpact, HapticTypes::RigidImpact, HapticTypes::SoftImpact,
};

// A browser rejects a pattern with a negative or an even count of entries only by
// ignoring it; every preset must actually buzz, briefly.
TEST(VibrationPatternTest, EveryPresetIsAShortOddPatternOfPositiveSteps) {
    for (HapticTypes type : kPresets) {
        std::vector<int> pattern = PresetPattern(type);
        SCOPED_TRACE(static_cast<int>(type));
        ASSERT_FALSE(pattern.empty());
        // Vibrations sit at even indices and pauses at odd ones, so an odd count means the last
        // entry is a vibration.
        EXPECT_EQ(pattern.size() % 2, 1u) << "ends on a vibration, not a pause";
        int total = 0;
        for (int ms : pattern) {
            EXPECT_GT(ms, 0);
            total += ms;
        }
        EXPECT_LT(total, 500);
    }
    EXPECT_TRUE(PresetPattern(HapticTypes::None).empty());
    EXPECT_TRUE(PresetPattern(static_cast<HapticTypes>(42)).empty());
}

TEST(VibrationPatternTest, ImpactsGrowWithTheirWeight) {
    EXPECT_LT(PresetPattern(HapticTypes::LightImpact)[0],
              PresetPattern(HapticTypes::MediumImpact)[0]);
    EXPECT_LT(PresetPattern(HapticTypes::MediumImpact)[0],
              PresetPattern(HapticTypes::HeavyImpact)[0]);
}

TEST(VibrationPatternTest, AConstantVibrationIsOnePulseCutToTheLongest) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float amplitude, duration;
        std::vector<int> pattern;
    };
    // Seconds become whole milliseconds: 0.25 gives 250, and 0.0001 would be 0.1 but is raised to
    // 1 so that it still buzzes. Sixty seconds and infinity are both cut to the longest pulse. A
    // zero or NaN amplitude, or a duration that is zero, negative or NaN, gives no pulse.
    const Case cases[] = {
        {1.0f, 0.25f, {250}},
        {0.5f, 0.0001f, {1}},
        {1.0f, 60.0f, {kLongestVibrationMs}},
        {1.0f, inf, {kLongestVibrationMs}},
        {0.0f, 1.0f, {}},
        {1.0f, 0.0f, {}},
        {1.0f, -1.0f, {}},
        {nan, 1.0f, {}},
        {1.0f, nan, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConstantPattern(c.amplitude, c.duration), c.pattern)
            << "amplitude " << c.amplitude << ", duration " << c.duration;
}

}  // namespace
}  // namespace engine::haptics
