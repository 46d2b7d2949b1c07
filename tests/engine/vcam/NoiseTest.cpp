// The shake: the "6D Shake" profile moves all six channels smoothly, and a noise component
// shakes the view the brain shows without moving the virtual camera itself.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/vcam/BasicMultiChannelPerlin.h"
#include "engine/vcam/NoiseProfileLibrary.h"
#include "engine/vcam/PerlinNoise.h"
#include "tests/engine/vcam/VcamFixture.h"

namespace engine::vcam {
namespace {

// Walks the curve in steps of 0.001 and allows a change of less than 0.02 per step, so a break
// between neighbouring stretches of noise would show up as a jump.
TEST(PerlinNoise, IsContinuousBoundedAndRepeatable) {
    float last = PerlinNoise(0.0f, 7);
    float most = 0;
    for (float x = 0.001f; x < 50.0f; x += 0.001f) {
        float v = PerlinNoise(x, 7);
        EXPECT_LT(std::abs(v - last), 0.02f) << "a jump at " << x;
        most = std::max(most, std::abs(v));
        last = v;
    }
    EXPECT_LE(most, 1.0f);
    EXPECT_GT(most, 0.3f) << "it moves";
    EXPECT_EQ(PerlinNoise(12.345f, 7), PerlinNoise(12.345f, 7));
    // The second argument picks the curve: the same position under 7 and 8 must give different
    // values.
    EXPECT_NE(PerlinNoise(12.345f, 7), PerlinNoise(12.345f, 8));
}

TEST(NoiseProfile, SixDShakeIsNamedForContentAndMovesEveryChannel) {
    auto profile = NoiseProfileLibrary::Instance().Find("6D Shake");
    ASSERT_NE(profile, nullptr);
    // Both routes must yield the same shared profile, not two equal copies.
    EXPECT_EQ(profile, NoiseProfile::SixDShake());
    // These hold the largest distance from zero seen on each axis over 500 samples. The lower
    // limits below catch a channel that stands still, the upper ones a shake that is too strong.
    glm::vec3 posRange(0), rotRange(0);
    for (float t = 0; t < 5.0f; t += 0.01f) {
        posRange = glm::max(posRange, glm::abs(profile->PositionAt(t, 0)));
        rotRange = glm::max(rotRange, glm::abs(profile->RotationAt(t, 0)));
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GT(posRange[axis], 0.02f) << "position axis " << axis;
        EXPECT_LT(posRange[axis], 0.5f) << "position axis " << axis;
        EXPECT_GT(rotRange[axis], 0.1f) << "rotation axis " << axis;
        EXPECT_LT(rotRange[axis], 3.0f) << "rotation axis " << axis;
    }
    EXPECT_EQ(NoiseProfileLibrary::Instance().Find("6d shake"), nullptr) << "names are exact";
}

class NoiseOnCamera : public ::testing::Test, public testing::VcamFixture {
protected:
    void SetUp() override {
        board = MakeCamera("Board", {0, 0, -20}, 10);
        // The noise sits on the virtual camera's object, not on the real camera, so it belongs to
        // that one view.
        noise = board->gameObject()->AddComponent<BasicMultiChannelPerlin>();
        noise->noiseProfile = NoiseProfile::SixDShake();
    }
    VirtualCamera* board = nullptr;
    BasicMultiChannelPerlin* noise = nullptr;
};

TEST_F(NoiseOnCamera, ShakesTheShownViewButNotTheVirtualCamera) {
    // The largest offset over a second is kept, since the noise may pass close to zero in a single
    // frame.
    float moved = 0;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        moved = std::max(moved, glm::distance(Shown(), glm::vec3(0, 0, -20)));
    }
    EXPECT_GT(moved, 0.01f);
    EXPECT_EQ(board->transform()->position(), glm::vec3(0, 0, -20)) << "no drift left behind";
    // With no amplitude the shown pose must equal the virtual camera's exactly, in position and
    // rotation, from the very next frame.
    noise->amplitudeGain = 0;
    Steps(1);
    EXPECT_EQ(Shown(), glm::vec3(0, 0, -20));
    EXPECT_EQ(camera->transform()->rotation(), board->transform()->rotation());
}

TEST_F(NoiseOnCamera, TheFrequencyGainSetsThePaceAndATimeScaleOfZeroHoldsIt) {
    noise->frequencyGain = 3;
    Steps(60);
    // Sixty frames of 1/60 s at a gain of 3 add up to 3; the tolerance takes up the rounding of
    // the sum.
    EXPECT_NEAR(noise->noiseTime(), 3.0f, 1e-3f);
    runtime.time().timeScale = 0;
    glm::vec3 shown = Shown();
    Steps(10);
    EXPECT_NEAR(noise->noiseTime(), 3.0f, 1e-3f);
    EXPECT_EQ(Shown(), shown);
}

}  // namespace
}  // namespace engine::vcam
