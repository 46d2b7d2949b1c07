/*
 * Drives sequences frame by frame and compares positions, callback frames and kill counts with
 * timelines worked out by hand. The fixture owns a Runtime and a log capture, and Run advances the
 * runtime in steps of 1/60 s, so times in seconds turn into frame counts. Tests build a sequence
 * first and step afterwards, because a sequence refuses additions once it has started. Children
 * capture their start values when the playhead first reaches them, which several expected values
 * depend on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"

using engine::GameObject;
using engine::Runtime;
using engine::Transform;
using namespace engine::tween;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class SequenceTest : public ::testing::Test {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(kDt);
    }
    static void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    // Declared before the runtime, so it is destroyed after it and still exists while the runtime
    // shuts down.
    engine::ScopedLogCapture log;
    Runtime runtime;
};

float TurnAboutY(glm::quat from, glm::quat to) {
    glm::quat rel = glm::conjugate(from) * to;
    // A quaternion and its negation are the same orientation. Keeping w non-negative limits the
    // measured turn to ±180 degrees, so callers must sample often enough that no single step turns
    // further than that.
    if (rel.w < 0.0f) rel = -rel;
    return glm::degrees(2.0f * std::atan2(rel.y, rel.w));
}

// The swipe guide: four one-second moves, endless yoyo (4 s forwards, 4 s back).
TEST_F(SequenceTest, YoyoSequenceTiming) {
    Transform* parent = GameObject::Create("guide")->transform();
    auto marker = [&](const char* name, glm::vec3 p) {
        Transform* t = GameObject::Create(name, parent)->transform();
        t->SetLocalPosition(p);
        return t;
    };
    Transform* fromX = marker("fromX", {-1.0f, 0.0f, 0.0f});
    Transform* targetX = marker("targetX", {1.0f, 0.0f, 0.0f});
    Transform* targetY = marker("targetY", {0.0f, 2.0f, 0.0f});
    Transform* fromY = marker("fromY", {0.0f, -1.0f, 0.0f});
    Transform* hand = GameObject::Create("hand", parent)->transform();
    // The hand starts on targetX, so the first move covers two units, from x = 1 to x = -1, and
    // passes 0 at half time.
    hand->SetPosition(targetX->position());

    Sequence seq = NewSequence();
    // The end points are read here, while the chain is being built. The starts come later, each
    // move beginning where the one before it left the hand.
    for (Transform* to : {fromX, targetX, targetY, fromY})
        seq.Append(MoveLocal(hand, to->localPosition(), 1.0f).SetEase(Ease::InOutSine));
    seq.SetLoops(-1, LoopType::Yoyo);
    // Passing false asks for the length of one pass, which stays finite although the loops are
    // endless.
    EXPECT_FLOAT_EQ(seq.Duration(false), 4.0f);

    struct Mark {
        float time;
        glm::vec3 at;
    };
    const Mark marks[] = {
        {0.5f, {0.0f, 0.0f, 0.0f}},  // halfway to fromX (in-out sine is 0.5 at 0.5)
        {1.0f, {-1.0f, 0.0f, 0.0f}}, {2.0f, {1.0f, 0.0f, 0.0f}},  {3.0f, {0.0f, 2.0f, 0.0f}},
        {4.0f, {0.0f, -1.0f, 0.0f}}, {4.5f, {0.0f, 0.5f, 0.0f}},  // on the way back
        {5.0f, {0.0f, 2.0f, 0.0f}},  {6.0f, {1.0f, 0.0f, 0.0f}},  {7.0f, {-1.0f, 0.0f, 0.0f}},
        {8.0f, {1.0f, 0.0f, 0.0f}},  // back where it began
        {9.0f, {-1.0f, 0.0f, 0.0f}}, {10.0f, {1.0f, 0.0f, 0.0f}},
    };
    int frame = 0;
    for (const Mark& m : marks) {
        // Marks are turned into absolute frame numbers and only the difference is run, so rounding
        // cannot build up from mark to mark. For example, 4.5 s is frame 270, 30 frames after the
        // mark at 4 s.
        const int until = static_cast<int>(std::lround(m.time * 60.0f));
        Run(until - frame);
        frame = until;
        SCOPED_TRACE(m.time);
        ExpectNear(hand->localPosition(), m.at);
    }
    EXPECT_TRUE(seq.IsPlaying());
}

// A screw coming out: five turns and a lift together, a fly-out from where the lift
// ended, then a shrink, then the object is destroyed.
TEST_F(SequenceTest, ScrewTimeline) {
    GameObject* screwObject = GameObject::Create("screw");
    Transform* screw = screwObject->transform();
    Transform* model = GameObject::Create("model", screw)->transform();
    screw->SetLocalPosition({1.0f, 2.0f, 3.0f});
    screw->SetLocalRotation(engine::EulerToQuat({0.0f, 0.0f, 90.0f}));
    // The lift axis is the screw's own up direction. Turned 90 degrees about z, +y becomes -x.
    const glm::vec3 axis = screw->localRotation() * engine::kVecUp;
    ExpectNear(axis, {-1.0f, 0.0f, 0.0f}, 1e-6f);
    const glm::vec3 p = screw->localPosition();
    // Tests as false once the object is destroyed, which lets the test watch for the end without
    // touching the dead object.
    engine::Ref<GameObject> alive(screwObject);

    Sequence seq = NewSequence();
    // Five loops of 0.1 s fill the same 0.5 s as the joined lift, so the appended fly-out begins
    // at 0.5 s and the whole lasts 2.5 s.
    seq.Append(RotateLocal(model, {0.0f, 360.0f, 0.0f}, 0.1f, RotateMode::FullTurns)
                   .SetEase(Ease::Linear)
                   .SetLoops(5, LoopType::Incremental));
    seq.Join(MoveLocal(screw, p + 0.5f * axis, 0.5f));
    seq.Append(MoveLocal(screw, p + 10.0f * axis, 2.0f).OnComplete([screw] {
        // The shrink is a tween of its own, started from the callback, so it does not lengthen the
        // sequence. It is created during the frame at 2.5 s, advances from the next one and ends
        // at 2.7 s.
        ScaleLocal(screw, glm::vec3(0.0f), 0.2f).OnComplete([screw] {
            engine::Destroy(screw->gameObject());
        });
    }));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    float turned = 0.0f;
    glm::quat last = model->localRotation();
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kDt);
            // The model goes with the screw, so its rotation must not be read after the destroying
            // frame.
            if (!alive) return;
            turned += TurnAboutY(last, model->localRotation());
            last = model->localRotation();
        }
    };
    run(15);  // 0.25 s: the default ease (out-quad) has the lift at 75%
    ExpectNear(screw->localPosition(), p + 0.375f * axis);
    // At 60 degrees a frame, 15 frames make 900 degrees, or two and a half turns.
    EXPECT_NEAR(turned, 900.0f, 0.05f);
    run(15);  // 0.5 s
    ExpectNear(screw->localPosition(), p + 0.5f * axis);
    EXPECT_NEAR(turned, 1800.0f, 0.05f);
    run(60);  // 1.5 s: half the fly-out's time, 9.5 units of travel from the lifted point
    // The fly-out captured the lifted point as its start, leaving 9.5 units. Out-quad at half time
    // covers 75% of them, which puts the screw 7.625 units along the axis.
    ExpectNear(screw->localPosition(), p + (0.5f + 9.5f * 0.75f) * axis);
    run(60);  // 2.5 s
    ExpectNear(screw->localPosition(), p + 10.0f * axis);
    EXPECT_EQ(screw->localScale(), glm::vec3(1.0f));
    EXPECT_NEAR(turned, 1800.0f, 0.05f);
    run(6);  // 2.6 s
    // Six frames are half of the 0.2 s shrink, so out-quad has taken away 75% of the scale.
    ExpectNear(screw->localScale(), glm::vec3(0.25f));
    run(5);  // 2.6833 s
    EXPECT_TRUE(alive);
    run(1);  // 2.7 s
    EXPECT_FALSE(alive);
    run(5);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0);
}

TEST_F(SequenceTest, ChildCapturesItsStartWhenReached) {
    Transform* tr = GameObject::Create("thing")->transform();
    Sequence seq = NewSequence();
    seq.Append(MoveLocal(tr, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(MoveLocal(tr, {2.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear));
    // Frame 45 is 0.75 s, inside the interval that runs from 0.5 s to 1 s.
    Run(45);
    tr->SetLocalPosition({1.0f, 5.0f, 0.0f});  // moved while the interval runs
    Run(30);
    // At 1.25 s the second move is halfway from (1, 5, 0) to (2, 0, 0). A start captured when the
    // sequence was built would miss the jump to y = 5.
    ExpectNear(tr->localPosition(), {1.5f, 2.5f, 0.0f});
}

TEST_F(SequenceTest, InsertPrependJoinAndCallbacksLandOnTheirTimes) {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::vector<std::pair<char, uint64_t>> fired;
    auto note = [&](char c) {
        // The character is copied because it is a parameter that ends when note returns, while the
        // vector outlives the callbacks and is taken by reference.
        return [&fired, c] { fired.push_back({c, engine::Time::frameCount()}); };
    };
    Sequence seq = NewSequence();
    // Before the prepend, B sits at 0.25 s, A at 0.5 s and x runs from 0.5 s to 1 s. The prepend
    // moves them to 0.5 s, 0.75 s and 0.75 s to 1.25 s, which gives frames 30 and 45, with
    // completion at frame 75. Join lines up with the latest addition, so z starts at 0 beside y.
    seq.AppendInterval(0.5f)
        .AppendCallback(note('A'))
        .Append(To(&x, 1.0f, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, note('B'))
        .Prepend(To(&y, 1.0f, 0.25f))  // everything moves back by 0.25 s
        .Join(To(&z, 1.0f, 0.25f));    // alongside the prepended move
    seq.OnComplete(note('C'));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    Run(15);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(x, 0.0f);
    Run(45);
    // Frame 60 is 1 s, halfway through x's shifted span.
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    Run(20);
    EXPECT_EQ(x, 1.0f);
    const std::vector<std::pair<char, uint64_t>> expected = {{'B', 30}, {'A', 45}, {'C', 75}};
    EXPECT_EQ(fired, expected);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheCapturedStart) {
    float v = 0.0f;
    int atZero = 0, steps = 0;
    Sequence seq = NewSequence();
    seq.InsertCallback(0.0f, [&] { ++atZero; });
    seq.Append(To(&v, 1.0f, 0.5f).SetEase(Ease::Linear));
    // The step callback also runs for the last loop, hence two steps for two loops. The second
    // loop starts again from the captured 0, not from the 1 that the first one reached.
    seq.SetLoops(2).OnStepComplete([&] { ++steps; });
    Run(15);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    Run(30);
    EXPECT_NEAR(v, 0.5f, 1e-4f);  // second loop, halfway again
    // A callback placed at time 0 fires at the start of both loops.
    EXPECT_EQ(atZero, 2);
    Run(15);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, DelayAndRestartIncludingDelay) {
    float v = 0.0f;
    Sequence seq = NewSequence();
    seq.Append(To(&v, 1.0f, 0.5f).SetEase(Ease::Linear)).SetDelay(0.5f);
    Run(45);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    // Restart writes the start value back at once and, by default, waits out the delay again: 29
    // frames stay inside the 30-frame delay, and 16 more reach 0.25 s of the move.
    seq.Restart();
    EXPECT_EQ(v, 0.0f);
    Run(29);
    EXPECT_EQ(v, 0.0f);  // the delay again
    Run(16);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, KillingASequenceKillsItsChildren) {
    float a = 0.0f, b = 0.0f;
    int kills = 0;
    // The handle is kept to show that a tween handed to a sequence ends with it. The three kills
    // are the two children and the sequence itself.
    Tween first = To(&a, 1.0f, 1.0f).OnKill([&] { ++kills; });
    Sequence seq = NewSequence();
    seq.Append(first).Join(To(&b, 1.0f, 1.0f).OnKill([&] { ++kills; }));
    seq.OnKill([&] { ++kills; });
    Run(10);
    seq.Kill();
    EXPECT_EQ(kills, 3);
    EXPECT_FALSE(first.IsActive());
    const float frozen = a;
    Run(10);
    EXPECT_EQ(a, frozen);
}

TEST_F(SequenceTest, ChildCallbackKillsTheSequence) {
    float a = 0.0f, b = 0.0f;
    Sequence seq = NewSequence();
    // The kill arrives while the sequence is in the middle of its own update. The first child
    // keeps its end value and the second must never write.
    seq.Append(To(&a, 1.0f, 0.25f).OnComplete([&] { seq.Kill(); })).Append(To(&b, 1.0f, 0.25f));
    Run(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ChildDestroyedTargetLetsTheRestPlay) {
    GameObject* go = GameObject::Create("doomed");
    float v = 0.0f;
    Sequence seq = NewSequence();
    seq.Append(MoveLocal(go->transform(), {1.0f, 0.0f, 0.0f}, 0.5f)).Join(To(&v, 1.0f, 0.5f));
    Run(5);
    // Losing one target ends only that child, without a log entry at any level. Its partner still
    // runs to 1.
    engine::DestroyImmediate(go);
    Run(30);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(log->entries.size(), 0u);
}

TEST_F(SequenceTest, RefusesStartedTweensAndStartedSequences) {
    float a = 0.0f, b = 0.0f;
    Tween running = To(&a, 1.0f, 1.0f);
    Run(1);
    Sequence seq = NewSequence();
    // One frame has already advanced this tween, so it is refused with a warning and the sequence
    // stays empty.
    seq.Append(running);
    EXPECT_EQ(seq.Duration(), 0.0f);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "must not have started"));
    seq.Append(To(&b, 1.0f, 1.0f));
    Run(1);
    // The sequence has now played a frame, so its length is fixed at 1 s and the addition is
    // dropped.
    seq.Append(To(&b, 2.0f, 1.0f));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "once it has started"));
    EXPECT_EQ(seq.Duration(), 1.0f);
    // A sequence cannot end up inside itself.
    Sequence outer = NewSequence();
    Sequence inner = NewSequence();
    outer.Append(inner);
    // The inner sequence already belongs to the outer one, so this would close a circle. It is
    // refused, and the inner duration stays 0.
    inner.Append(outer);
    EXPECT_EQ(inner.Duration(), 0.0f);
}

}  // namespace
