// The difficulty measure's terms and the curve the level list is held to.
#include <gtest/gtest.h>

#include "levelkit/Difficulty.h"
#include "puzzle/BoardSolver.h"

namespace {

TEST(DifficultyTest, AddsTapsChainAndHiddenFreeScrews) {
    DifficultyTerms plain{8, 1, 0.0, 8};
    EXPECT_DOUBLE_EQ(plain.Score(), 2.0);  // taps only: a first chain step is free
    DifficultyTerms deep{8, 4, 0.0, 8};
    EXPECT_DOUBLE_EQ(deep.Score(), 2.0 + 3 * 1.5);
    DifficultyTerms hidden{8, 1, 0.5, 2};
    EXPECT_DOUBLE_EQ(hidden.Score(), 2.0 + 4.0);
}

// The share of the screws still in that a tap cannot take out, wave by wave.
TEST(DifficultyTest, WrongTapShareAveragesTheWaves) {
    std::vector<SolverWave> waves = {{10, 5, 2}, {5, 5, 3}};
    EXPECT_DOUBLE_EQ(WrongTapShare(waves), (0.5 + 0.0) / 2);
    EXPECT_DOUBLE_EQ(WrongTapShare({}), 0.0);
    // A wave in which only tiles leave (no screws were left) does not count.
    EXPECT_DOUBLE_EQ(WrongTapShare({{4, 1, 0}, {0, 0, 2}}), 0.75);
}

// Rising, with a harder level every fifth and an easier one after it.
TEST(DifficultyTest, TheCurveRisesWithAPeakEveryFifthLevelAndARestAfter) {
    for (int n = 2; n <= 200; ++n)
        EXPECT_GT(DifficultyCurve::Base(n), DifficultyCurve::Base(n - 1)) << n;
    for (int peak = 10; peak <= 150; peak += DifficultyCurve::kRhythm) {
        EXPECT_GT(DifficultyCurve::Target(peak), DifficultyCurve::Target(peak - 1)) << peak;
        EXPECT_LT(DifficultyCurve::Target(peak + 1), DifficultyCurve::Target(peak - 1)) << peak;
    }
    EXPECT_DOUBLE_EQ(DifficultyCurve::Target(1), DifficultyCurve::kEasiest);
}

TEST(DifficultyTest, ALevelIsOnTheCurveWithinItsTolerance) {
    double target = DifficultyCurve::Target(100);
    double tolerance = DifficultyCurve::Tolerance(target);
    EXPECT_DOUBLE_EQ(tolerance, DifficultyCurve::kTolerance * target);
    EXPECT_TRUE(DifficultyCurve::OnCurve(100, target + 0.99 * tolerance));
    EXPECT_TRUE(DifficultyCurve::OnCurve(100, target - 0.99 * tolerance));
    EXPECT_FALSE(DifficultyCurve::OnCurve(100, target + 1.01 * tolerance));
    EXPECT_FALSE(DifficultyCurve::OnCurve(100, target - 1.01 * tolerance));
    // Early levels get the floor: a share of a small target would leave no room.
    EXPECT_DOUBLE_EQ(DifficultyCurve::Tolerance(DifficultyCurve::Target(1)),
                     DifficultyCurve::kMinTolerance);
}

}  // namespace
