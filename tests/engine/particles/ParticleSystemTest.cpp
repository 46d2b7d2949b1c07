// Emission, ageing, forces and over-lifetime modules of particle systems, frame by frame.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/particles/Confetti.h"
#include "engine/particles/ParticlePass.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60;

class ParticleTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the seed set here is the last word whatever
    // the runtime's construction drew. The fixture is built anew for each test, so the random
    // draws of one test don't depend on which tests ran before it.
    ParticleTest() { Random::InitState(1234); }

    // A stopped system, configured by the test and then played.
    ParticleSystem* Make() {
        GameObject* object = GameObject::Create("fx");
        // The object is inactive while the component is added and configured, so playOnAwake is
        // already false when SetActive(true) activates it and nothing plays before the test calls
        // Play.
        object->SetActive(false);
        auto* ps = object->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 1.0f;
        ps->rateOverTime = 0.0f;
        ps->startLifetime = MinMax::Constant(2.0f);
        object->SetActive(true);
        return ps;
    }
    // Turns seconds into whole frames, rounded to the nearest: 0.45 s gives 27 frames. Plain
    // truncation could lose a frame when the division lands just under a whole number. Each call
    // rounds on its own.
    static void Run(ParticleSystem* ps, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i)
            ps->Simulate(kDt);
    }

    Runtime runtime;
};

TEST_F(ParticleTest, BurstsFireOncePerCycleAndRespectTheCap) {
    ParticleSystem* ps = Make();
    ps->bursts = {{0.0f, 30}, {0.5f, 20}};
    ps->Play();
    ps->Simulate(kDt);
    EXPECT_EQ(ps->particleCount(), 30);
    // 1 + 27 frames make about 0.467 s, still short of the second burst at 0.5 s.
    Run(ps, 0.45f);
    EXPECT_EQ(ps->particleCount(), 30);
    // Six more frames reach about 0.567 s, past that burst.
    Run(ps, 0.1f);
    EXPECT_EQ(ps->particleCount(), 50);
    Run(ps, 0.5f);  // the cycle ends without looping: no more bursts
    EXPECT_EQ(ps->particleCount(), 50);

    ParticleSystem* capped = Make();
    capped->maxParticles = 100;
    capped->bursts = {{0.0f, 500}};
    capped->Play();
    capped->Simulate(kDt);
    EXPECT_EQ(capped->particleCount(), 100);
}

// Cycles start at 0 s and 1 s, giving two bursts of 5, and 10 per second over 2 s adds 20. The 10
// s lifetime keeps all of them alive to be counted; the tolerance of 1 is for a rate particle
// falling on either side of the last frame.
TEST_F(ParticleTest, LoopingRepeatsBurstsAndRateFillsTime) {
    ParticleSystem* ps = Make();
    ps->looping = true;
    ps->startLifetime = MinMax::Constant(10.0f);
    ps->bursts = {{0.0f, 5}};
    ps->rateOverTime = 10.0f;
    ps->Play();
    Run(ps, 2.0f);
    EXPECT_NEAR(ps->particleCount(), 2 * 5 + 20, 1);
}

// Burst times count from the end of the delay: nothing at 0.4 s, and the burst for time 0 is there
// at 0.6 s.
TEST_F(ParticleTest, StartDelayHoldsEmissionBack) {
    ParticleSystem* ps = Make();
    ps->startDelay = 0.5f;
    ps->bursts = {{0.0f, 8}};
    ps->Play();
    Run(ps, 0.4f);
    EXPECT_EQ(ps->particleCount(), 0);
    Run(ps, 0.2f);
    EXPECT_EQ(ps->particleCount(), 8);
}

// The checks fall at 0.25 s, before the shortest life ends, at 0.75 s, between the shortest and
// the longest, and at 1.1 s, after the longest life and the 1 s duration. The system then stops
// playing without a call to Stop.
TEST_F(ParticleTest, LifetimesEndAndTheSystemFinishes) {
    ParticleSystem* ps = Make();
    ps->startLifetime = MinMax::Between(0.5f, 1.0f);
    ps->bursts = {{0.0f, 40}};
    ps->Play();
    Run(ps, 0.25f);
    EXPECT_EQ(ps->particleCount(), 40);
    for (const auto& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    Run(ps, 0.5f);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), 40) << "the shorter-lived ones are gone";
    EXPECT_TRUE(ps->isPlaying());
    Run(ps, 0.35f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, GravityPullsDown) {
    ParticleSystem* ps = Make();
    ps->startSpeed = MinMax::Constant(0.0f);
    ps->shape.radius = 0.0f;
    ps->gravityModifier = 1.0f;
    ps->simulationSpace = SimulationSpace::World;
    ps->bursts = {{0.0f, 3}};
    ps->Play();
    // A step of no length fires the burst at time 0, so the half second that follows acts on the
    // particles in full.
    ps->Simulate(0.0f);
    Run(ps, 0.5f);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
        // The formula gives about -1.226. Summing frame by frame can differ from it by about g * t
        // * dt / 2 = 0.041, hence the wide tolerance.
        EXPECT_NEAR(p.position.y, -0.5f * 9.81f * 0.25f, 0.05f);  // about g t^2 / 2
        EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
    }
}

TEST_F(ParticleTest, ColourAndSizeFollowTheirCurvesOverLife) {
    ParticleSystem* ps = Make();
    ps->startColor = ColorPick::Constant({1, 0.5f, 0, 1});
    ps->startSize = MinMax::Constant(2.0f);
    ps->colorOverLifetime.keys = {{0.0f, glm::vec4(1)}, {1.0f, {0, 1, 1, 0}}};
    ps->sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    ps->bursts = {{0.0f, 1}};
    ps->Play();
    ps->Simulate(0.0f);
    // At half life the gradient is {0.5, 1, 1, 0.5}; multiplied by the start colour it gives red
    // 0.5, green 0.5 and alpha 0.5. The size is 2 * 0.5 = 1.
    Run(ps, 1.0f);  // half of the 2 s life
    std::vector<render::Particle> quads;
    ps->AppendQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].color.r, 0.5f, 0.01f);
    EXPECT_NEAR(quads[0].color.g, 0.5f, 0.01f);
    EXPECT_NEAR(quads[0].color.a, 0.5f, 0.01f);
    EXPECT_NEAR(quads[0].size.x, 1.0f, 0.02f);
}

TEST_F(ParticleTest, StopEndsEmissionAndClearEmpties) {
    ParticleSystem* ps = Make();
    ps->looping = true;
    ps->rateOverTime = 30.0f;
    ps->Play();
    Run(ps, 0.5f);
    int count = ps->particleCount();
    EXPECT_GT(count, 10);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Run(ps, 0.5f);
    EXPECT_EQ(ps->particleCount(), count) << "alive particles stay, none are added";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    Run(ps, 0.5f);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

// Reseeds inside the lambda, overriding the fixture's seed, so each run begins from the same
// random state. Positions are compared exactly: equal draws in equal order must give identical
// floats.
TEST_F(ParticleTest, SameSeedSameParticles) {
    auto positions = [&](uint32_t seed) {
        Random::InitState(seed);
        ParticleSystem* ps = Make();
        ps->shape.shape = EmitterShape::Sphere;
        ps->startSpeed = MinMax::Between(1, 5);
        ps->bursts = {{0.0f, 10}};
        ps->Play();
        Run(ps, 0.3f);
        std::vector<glm::vec3> out;
        for (const auto& p : ps->particles())
            out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

TEST_F(ParticleTest, ConeAndBoxEmitUpwards) {
    for (EmitterShape shape : {EmitterShape::Cone, EmitterShape::Box}) {
        ParticleSystem* ps = Make();
        ps->shape.shape = shape;
        ps->shape.angle = 30.0f;
        ps->bursts = {{0.0f, 50}};
        ps->Play();
        ps->Simulate(0.0f);
        // The bound is the vertical part of a speed of 5 tilted 30 degrees from straight up, about
        // 4.33.
        for (const auto& p : ps->particles())
            EXPECT_GT(p.velocity.y, 5.0f * std::cos(glm::radians(30.0f)) - 1e-3f);
    }
}

TEST_F(ParticleTest, ConfettiBurstsFallsAndRemovesItself) {
    auto& render =
        runtime.AddSystem<RenderSystem>(runtime, std::make_unique<render::NullRenderer>());
    runtime.AddSystem<ParticlePass>(runtime, &render);
    ParticleSystem* confetti = SpawnConfetti({0, 2, 0});
    // Taken while the object still exists: it compares equal to nullptr once the object is
    // destroyed, which the raw confetti pointer can't show.
    Ref<GameObject> object = confetti->gameObject();
    runtime.Step(kDt);
    EXPECT_EQ(confetti->particleCount(), kConfettiCount);
    EXPECT_EQ(render.renderer().Stats().particles, kConfettiCount);

    float riseY = 0;
    for (int i = 0; i < 120; ++i)
        runtime.Step(kDt);  // 2 s: past the top of the throw
    // The sum has the sign of the mean vertical speed. With no particles left it would stay 0 and
    // fail the check, so this also shows that some are still in the air.
    for (const auto& p : confetti->particles())
        riseY += p.velocity.y;
    EXPECT_LT(riseY, 0.0f) << "on the way down";

    for (int i = 0; i < 150; ++i)
        runtime.Step(kDt);
    EXPECT_EQ(object, nullptr) << "gone once every bit has landed";
}

}  // namespace
}  // namespace engine
