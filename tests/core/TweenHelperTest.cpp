// The shared scale punch: where it starts and ends, how far it swings, and what it does to
// tweens already running on the transform.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/TweenHelper.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenSystem.h"

namespace {

namespace tw = engine::tween;

constexpr float kDt = 1.0f / 60.0f;

class TweenHelperTest : public ::testing::Test {
protected:
    // Steps `seconds` and gives the smallest and largest x scale seen.
    std::pair<float, float> Run(float seconds) {
        std::pair<float, float> range{1e30f, -1e30f};
        for (int i = static_cast<int>(std::lround(seconds / kDt)); i > 0; --i) {
            runtime.Step(kDt);
            range.first = std::min(range.first, icon->localScale().x);
            range.second = std::max(range.second, icon->localScale().x);
        }
        return range;
    }

    engine::Runtime runtime;
    tw::TweenSystem& tweens = runtime.AddSystem<tw::TweenSystem>(runtime);
    engine::Transform* icon = engine::GameObject::Create("Icon")->transform();
};

TEST_F(TweenHelperTest, StartsAtTheGivenScaleSwingsBothWaysByTheForceAndEndsThere) {
    icon->SetLocalScale(glm::vec3(5.0f));
    TweenHelper::PunchTransformAnim(icon, glm::vec3(2.0f), 0.5f, 1.0f);
    EXPECT_EQ(icon->localScale(), glm::vec3(2.0f));

    auto [smallest, largest] = Run(1.1f);
    // A punch of 2 * 0.5 = 1 swinging ten times: the first swing almost reaches it, and with
    // full elasticity the swings back go nearly as far.
    EXPECT_GT(largest, 2.8f);
    EXPECT_LE(largest, 3.0f);
    EXPECT_LT(smallest, 1.3f);
    EXPECT_GE(smallest, 1.0f);
    EXPECT_EQ(icon->localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(tweens.IsTweening(icon));
}

TEST_F(TweenHelperTest, KillsWhatRunsOnTheTransformWithoutCompletingIt) {
    bool completed = false;
    tw::MoveLocal(icon, glm::vec3(10.0f, 0.0f, 0.0f), 1.0f)
        .SetEase(tw::Ease::Linear)
        .OnComplete([&] { completed = true; });
    Run(0.5f);
    const glm::vec3 halfway = icon->localPosition();

    TweenHelper::PunchTransformAnim(icon, glm::vec3(1.0f), 0.2f, 0.2f);
    Run(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(icon->localPosition(), halfway);
    EXPECT_EQ(icon->localScale(), glm::vec3(1.0f));
}

TEST_F(TweenHelperTest, APunchMidPunchStartsAgainFromTheGivenScale) {
    TweenHelper::PunchTransformAnim(icon, glm::vec3(1.0f), 0.2f, 0.2f);
    Run(0.05f);
    ASSERT_NE(icon->localScale(), glm::vec3(1.0f));
    TweenHelper::PunchTransformAnim(icon, glm::vec3(1.0f), 0.2f, 0.2f);
    EXPECT_EQ(icon->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(tweens.ActiveCount(), 1);
    auto [smallest, largest] = Run(0.25f);
    EXPECT_LE(largest, 1.2f + 1e-5f);
    EXPECT_GE(smallest, 0.8f - 1e-5f);
    EXPECT_EQ(icon->localScale(), glm::vec3(1.0f));
}

TEST_F(TweenHelperTest, NoTransformIsAWarning) {
    engine::ScopedLogCapture log;
    TweenHelper::PunchTransformAnim(nullptr, glm::vec3(1.0f), 0.2f, 0.2f);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "PunchTransformAnim"));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
