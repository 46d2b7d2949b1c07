// The brain: which virtual camera is live, how a change is blended, and where an interrupted
// blend starts; the real camera follows from load on.
#include <gtest/gtest.h>

#include <ostream>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/vcam/VirtualCameraRegistry.h"
#include "tests/engine/vcam/VcamFixture.h"

namespace engine::vcam {
namespace {

using testing::kFrame;

class CameraBrainTest : public ::testing::Test, public testing::VcamFixture {};

TEST_F(CameraBrainTest, HighestPriorityIsLiveWhateverTheOrderOfActivation) {
    VirtualCamera* high = MakeCamera("High", {0, 0, -20}, 20);
    MakeCamera("Low", {5, 0, -20}, 10);  // activated later, still loses
    Steps(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_EQ(Shown(), glm::vec3(0, 0, -20));
}

TEST_F(CameraBrainTest, OfEqualPrioritiesTheMostRecentlyActivatedWins) {
    VirtualCamera* first = MakeCamera("First", {0, 0, -20}, 10);
    VirtualCamera* second = MakeCamera("Second", {5, 0, -20}, 10);
    auto& registry = VirtualCameraRegistry::Of(runtime);
    EXPECT_EQ(registry.Live(), second);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(registry.Live(), second);
    first->gameObject()->SetActive(true);  // activated again: now the latest
    EXPECT_EQ(registry.Live(), first);
    first->SetEnabled(false);  // a disabled camera is no candidate
    EXPECT_EQ(registry.Live(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(registry.Live(), nullptr);
}

TEST_F(CameraBrainTest, TheFirstViewIsCutToAndWithoutCandidatesTheCameraStays) {
    brain->defaultBlend = {BlendStyle::Linear, 1.0f};
    Steps(1);  // nothing to show yet
    MakeCamera("Only", {3, 4, -20}, 10, 40);
    Steps(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Shown(), glm::vec3(3, 4, -20));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    brain->ActiveVirtualCamera()->gameObject()->SetActive(false);
    Steps(3);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(Shown(), glm::vec3(3, 4, -20));
}

TEST_F(CameraBrainTest, ShowsTheLiveCameraAlreadyAtStartBeforeAnyUpdateReadsIt) {
    // A reader's Update in the very first frame must see the virtual camera's pose.
    struct Reader : Behaviour {
        Camera* camera = nullptr;
        glm::vec3 seen{0.0f};
        void Update() override { seen = camera->transform()->position(); }
    };
    auto* reader = GameObject::Create("Reader")->AddComponent<Reader>();
    reader->camera = camera;
    MakeCamera("Board", {1, 2, -15}, 10);
    Steps(1);
    EXPECT_EQ(reader->seen, glm::vec3(1, 2, -15));
}

struct MidpointCase {
    const char* name;
    BlendStyle style;
    float weight;  // of the incoming camera halfway through
};

void PrintTo(const MidpointCase& c, std::ostream* out) {
    *out << c.name;
}

class BlendMidpoint : public CameraBrainTest, public ::testing::WithParamInterface<MidpointCase> {};

TEST_P(BlendMidpoint, HalfwayThePoseAndLensAreTheStylesWeight) {
    brain->defaultBlend = {GetParam().style, 1.0f};
    MakeCamera("From", {0, 0, -20}, 10, 40);
    Steps(1);
    VirtualCamera* to = MakeCamera("To", {10, 0, -10}, 20, 60);
    Steps(1);  // the change is seen: the old view is still on screen
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(Shown(), glm::vec3(0, 0, -20));
    Steps(30);  // half of the second
    float w = GetParam().weight;
    EXPECT_NEAR(Shown().x, 10 * w, 1e-3f);
    EXPECT_NEAR(Shown().z, -20 + 10 * w, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 40 + 20 * w, 1e-3f);
    Steps(31);  // sixty 1/60 s deltas add up to a hair under a second
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Shown(), to->transform()->position());
}

INSTANTIATE_TEST_SUITE_P(Styles, BlendMidpoint,
                         ::testing::Values(MidpointCase{"EaseInOut", BlendStyle::EaseInOut, 0.5f},
                                           MidpointCase{"EaseIn", BlendStyle::EaseIn, 0.375f},
                                           MidpointCase{"HardOut", BlendStyle::HardOut, 0.875f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BlendWeight, EveryStyleRunsFromZeroToOneAndCutIsAtOnce) {
    for (BlendStyle s : {BlendStyle::EaseInOut, BlendStyle::EaseIn, BlendStyle::EaseOut,
                         BlendStyle::HardIn, BlendStyle::HardOut, BlendStyle::Linear}) {
        EXPECT_FLOAT_EQ(BlendWeight(s, 0), 0) << static_cast<int>(s);
        EXPECT_FLOAT_EQ(BlendWeight(s, 1), 1) << static_cast<int>(s);
        float last = 0;
        for (float t = 0.05f; t <= 1.0f; t += 0.05f) {
            EXPECT_GE(BlendWeight(s, t), last) << static_cast<int>(s) << " never turns back";
            last = BlendWeight(s, t);
        }
    }
    EXPECT_FLOAT_EQ(BlendWeight(BlendStyle::Cut, 0), 1);
}

TEST_F(CameraBrainTest, ACutOrAZeroTimeSwitchesAtOnce) {
    MakeCamera("Start", {0, 0, -20}, 10);
    Steps(1);
    const BlendDefinition blends[] = {{BlendStyle::Cut, 2.0f}, {BlendStyle::Linear, 0.0f}};
    for (int i = 0; i < 2; ++i) {
        brain->defaultBlend = blends[i];
        VirtualCamera* next = MakeCamera("Next", {i + 1.0f, 0, -20}, 20 + i);
        Steps(1);
        EXPECT_FALSE(brain->IsBlending()) << i;
        EXPECT_EQ(Shown(), next->transform()->position()) << i;
    }
}

TEST_F(CameraBrainTest, AnInterruptedBlendStartsFromThePoseBeingShown) {
    brain->defaultBlend = {BlendStyle::Linear, 1.0f};
    MakeCamera("A", {0, 0, -20}, 10);
    Steps(1);
    MakeCamera("B", {10, 0, -20}, 20);
    Steps(1 + 30);  // halfway from A to B
    glm::vec3 shown = Shown();
    ASSERT_NEAR(shown.x, 5.0f, 1e-3f);
    VirtualCamera* c = MakeCamera("C", {5, 10, -20}, 30);
    Steps(1);
    EXPECT_NEAR(glm::distance(Shown(), shown), 0, 1e-4f) << "no jump when the target changes";
    Steps(30);
    // Halfway from the frozen mid pose to C: B's side is gone from the mix.
    EXPECT_NEAR(Shown().x, 5.0f, 1e-3f);
    EXPECT_NEAR(Shown().y, 5.0f, 1e-3f);
    Steps(31);
    EXPECT_EQ(Shown(), c->transform()->position());
}

TEST_F(CameraBrainTest, TheOutgoingCameraHoldsWhereItWasOnceDeactivated) {
    brain->defaultBlend = {BlendStyle::Linear, 1.0f};
    VirtualCamera* a = MakeCamera("A", {0, 0, -20}, 10);
    Steps(1);
    a->gameObject()->SetActive(false);
    a->transform()->SetPosition({-100, 0, -20});  // moved while off: no candidate, not read
    MakeCamera("B", {10, 0, -20}, 10);
    Steps(1 + 30);
    EXPECT_NEAR(Shown().x, 5.0f, 1e-3f);
}

TEST_F(CameraBrainTest, ATimeScaleOfZeroFreezesABlend) {
    brain->defaultBlend = {BlendStyle::Linear, 1.0f};
    MakeCamera("A", {0, 0, -20}, 10);
    Steps(1);
    MakeCamera("B", {10, 0, -20}, 20);
    Steps(1 + 15);
    glm::vec3 shown = Shown();
    runtime.time().timeScale = 0;
    Steps(30);
    EXPECT_EQ(Shown(), shown);
}

TEST_F(CameraBrainTest, FollowsWithDampingAndAimsAtTheTarget) {
    GameObject* target = GameObject::Create("Target");
    VirtualCamera* v = MakeCamera("Chase", {0, 0, 0}, 10);
    v->followTarget = target->transform();
    v->followOffset = {0, 0, -10};
    v->followDamping = {1.0f, 0.0f, 0.5f};  // y follows at once
    v->aimTarget = target->transform();
    Steps(1);  // the first follow snaps
    EXPECT_EQ(Shown(), glm::vec3(0, 0, -10));
    target->transform()->SetPosition({10, 4, 2});
    Steps(1);
    EXPECT_FLOAT_EQ(v->transform()->position().y, 4.0f);
    Steps(29);  // half a second: z has closed 99% of its gap, x 90%
    EXPECT_NEAR(v->transform()->position().z, -8.02f, 0.01f);
    EXPECT_NEAR(v->transform()->position().x, 9.0f, 0.05f);
    Steps(30);  // one damping time of x: 99% of its gap closed
    EXPECT_NEAR(v->transform()->position().x, 9.9f, 0.05f);
    glm::vec3 toTarget = glm::normalize(glm::vec3(10, 4, 2) - Shown());
    EXPECT_NEAR(glm::dot(camera->transform()->forward(), toTarget), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::vcam
