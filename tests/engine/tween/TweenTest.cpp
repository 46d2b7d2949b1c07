/*
 * Runs the tween system frame by frame inside a real Runtime and checks values, callbacks and
 * handles at exact frame counts. A tween made by To, a transform shortcut or a delayed call joins
 * the current runtime's TweenSystem unless a runtime is named, and moves only when that runtime
 * steps. Constructing another Runtime makes that one current, which several tests rely on. Most
 * expectations are frame arithmetic at 60 frames a second, with linear easing wherever a value is
 * checked midway. The last test leaves the fixture and runs 36,000 frames at time scale 100.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"

using engine::GameObject;
using engine::Runtime;
using engine::Transform;
using namespace engine::tween;

namespace {

// The frame counts below come from this step: 30 frames are 0.5 s, 6 frames 0.1 s. Changing it
// shifts nearly every expected value.
constexpr float kDt = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
protected:
    void Run(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(dt);
    }
    Transform* NewTransform(const char* name = "thing") {
        return GameObject::Create(name)->transform();
    }

    // Declared before runtime, so it is built first and destroyed last and also captures what the
    // runtime logs while it is torn down.
    engine::ScopedLogCapture log;
    Runtime runtime;
    // Has to follow runtime, since members are initialised in order of declaration and this one
    // uses it.
    TweenSystem& tweens = runtime.AddSystem<TweenSystem>(runtime);
};

// Signed turn about +y from one orientation to the next, in degrees.
float TurnAboutY(glm::quat from, glm::quat to) {
    // The conjugate of a unit quaternion is its inverse, so rel is the turn that leads from one
    // orientation to the other.
    glm::quat rel = glm::conjugate(from) * to;
    // q and -q are the same orientation; picking the one with w >= 0 keeps the angle within -180
    // to 180 degrees. Callers that add up turns must therefore sample often enough that no single
    // step reaches 180.
    if (rel.w < 0.0f) rel = -rel;
    // A quaternion holds the half angle: a turn of 60 degrees has y = 0.5 and w = 0.866, atan2
    // gives 30 degrees, and doubling restores 60.
    return glm::degrees(2.0f * std::atan2(rel.y, rel.w));
}

// --- Timing --------------------------------------------------------------------------

TEST_F(TweenTest, SystemIsFoundOnTheCurrentRuntime) {
    EXPECT_EQ(&TweenSystem::Current(), &tweens);
    Runtime other;  // becomes current; gets its own system on first use
    TweenSystem& second = TweenSystem::Current();
    EXPECT_NE(&second, &tweens);
    EXPECT_EQ(other.GetSystem<TweenSystem>(), &second);
}

// The calls on no object that name a runtime act on its tweens, not the current runtime's: a
// component of an earlier runtime stops, asks after and times its own.
TEST_F(TweenTest, CallsThatNameARuntimeActOnItsTweensWhileAnotherIsCurrent) {
    Transform* moved = NewTransform();
    MoveLocal(moved, {1, 0, 0}, 1.0f);
    Runtime later;  // current from here on
    // The forms without a runtime now look in later, which has no tween of moved: hence false, and
    // 0 killed below, while the named forms still find it.
    EXPECT_FALSE(IsTweening(moved));
    EXPECT_TRUE(IsTweening(runtime, moved));
    EXPECT_EQ(KillTweensOf(moved), 0);
    EXPECT_EQ(KillTweensOf(runtime, moved), 1);
    EXPECT_FALSE(IsTweening(runtime, moved));

    // Each callback adds its own power of ten, so the total tells which ones ran: 101 is the plain
    // call and the timeline, without the killed call's 10.
    int calls = 0;
    DelayedCall(runtime, 0.05f, [&calls] { ++calls; });
    Tween doomed = DelayedCall(runtime, 0.05f, [&calls] { calls += 10; }).SetId(7);
    EXPECT_EQ(KillById(7), 0);
    EXPECT_EQ(KillById(runtime, 7), 1);
    EXPECT_FALSE(doomed.IsActive());
    Sequence timeline = NewSequence(runtime);
    timeline.AppendInterval(0.05f).AppendCallback([&calls] { calls += 100; });
    for (int i = 0; i < 10; ++i)
        later.Step(kDt);
    EXPECT_EQ(calls, 0);  // the later runtime's frames run none of them
    Run(10);
    EXPECT_EQ(calls, 101);
}

class SpawnsInUpdate : public engine::Behaviour {
public:
    void Update() override {
        // Update runs every frame; without the guard each one would start another tween on value.
        if (spawned) return;
        spawned = true;
        To(&value, 1.0f, 1.0f).SetEase(Ease::Linear);
    }
    bool spawned = false;
    float value = 0.0f;
};

TEST_F(TweenTest, FirstUpdateComesInTheNextFrameWithThatFramesDelta) {
    float early = 0.0f;
    To(&early, 1.0f, 1.0f).SetEase(Ease::Linear);  // between frames
    auto* spawner = GameObject::Create("spawner")->AddComponent<SpawnsInUpdate>();
    // early was made before the frame began and moves in it by 1/60. The spawner's tween is made
    // during the frame and is passed over until the next, although the frame's tween pass is still
    // to come when Update runs.
    Run(1);  // the behaviour starts and its Update creates a tween during this frame
    EXPECT_NEAR(early, 1.0f / 60.0f, 1e-6f);
    EXPECT_TRUE(spawner->spawned);
    EXPECT_EQ(spawner->value, 0.0f);  // not in the pass of the frame that made it
    Run(1, 0.1f);
    EXPECT_NEAR(spawner->value, 0.1f, 1e-6f);  // the first update takes that frame's delta
}

TEST_F(TweenTest, TweenCreatedInsideACallbackWaitsForTheNextFrame) {
    float first = 0.0f, second = 0.0f;
    // 0.05 s is three frames, so the callback runs within the third frame's pass. The new tween
    // must not be advanced by the pass that is still going on: second stays 0 until frame four.
    To(&first, 1.0f, 0.05f).SetEase(Ease::Linear).OnComplete([&] {
        To(&second, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Run(3);
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(second, 0.0f);
    Run(1);
    EXPECT_NEAR(second, 1.0f / 60.0f, 1e-6f);
}

TEST_F(TweenTest, DurationEndsOnTheFrameItIsReached) {
    float v = 0.0f;
    bool completed = false;
    Tween t = To(&v, 4.0f, 0.5f).OnComplete([&] { completed = true; });
    // Adding 1/60 as a float thirty times need not give exactly 0.5, yet the end must fall on
    // frame 30, neither one early nor one late.
    Run(29);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsPlaying());
    Run(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(v, 4.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, IntCounterRoundsToNearest) {
    int counter = 480;
    std::vector<int> shown;
    // The delay is 15 frames and the count 30. Frame 15 ends the delay and reports 480, frame 30
    // is halfway at 490, and frame 45 ends at 500. Frames 15 to 45 give the 31 updates.
    To(&counter, 500, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnUpdate([&] {
        shown.push_back(counter);
    });
    Run(14);
    EXPECT_EQ(counter, 480);  // still in the delay
    EXPECT_TRUE(shown.empty());
    Run(16);
    EXPECT_EQ(counter, 490);
    Run(15);
    EXPECT_EQ(counter, 500);
    ASSERT_EQ(shown.size(), 31u);  // the first one as the delay ends
    EXPECT_EQ(shown[0], 480);
    EXPECT_EQ(shown[1], 481);  // 480 + 20/30 = 480.67
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(shown[i], shown[i - 1]);
    EXPECT_EQ(shown.back(), 500);
}

TEST_F(TweenTest, GetterSetterTweenCapturesStartWhenDelayEnds) {
    glm::vec4 colour{1.0f, 0.0f, 0.0f, 1.0f};
    To<glm::vec4>([&] { return colour; }, [&](glm::vec4 c) { colour = c; },
                  glm::vec4(0.0f, 0.0f, 1.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f);
    Run(15);
    colour = {0.0f, 1.0f, 0.0f, 1.0f};  // changed during the delay: that is the start
    // Frame 60 is 30 frames past the delay, halfway from green to blue. Had the start been
    // captured at creation, when the colour was red, r would be 0.5 here instead of 0.
    Run(45);
    EXPECT_NEAR(colour.g, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.b, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.r, 0.0f, 1e-6f);
}

TEST_F(TweenTest, RelativeEndResolvesAtStart) {
    Transform* tr = NewTransform();
    MoveLocal(tr, {0.0f, 1.0f, 0.0f}, 0.5f).SetRelative().SetDelay(0.5f);
    Run(10);
    tr->SetLocalPosition({5.0f, 0.0f, 0.0f});
    // The start is read at frame 30, after the move to x = 5, so the end is (5, 1, 0). Resolving
    // it at creation would have pulled x back to 0.
    Run(50);
    EXPECT_NEAR(tr->localPosition().x, 5.0f, 1e-5f);
    EXPECT_NEAR(tr->localPosition().y, 1.0f, 1e-5f);
}

// --- Loops and rotations ---------------------------------------------------------------

TEST_F(TweenTest, FiveIncrementalTurnsMakeFiveFullTurns) {
    Transform* model = NewTransform("model");
    int steps = 0;
    RotateLocal(model, {0.0f, 360.0f, 0.0f}, 0.1f, RotateMode::FullTurns)
        .SetEase(Ease::Linear)
        .SetLoops(5, LoopType::Incremental)
        .OnStepComplete([&] { ++steps; });
    float turned = 0.0f;
    glm::quat last = model->localRotation();
    // One loop is 360 degrees in 6 frames, 60 a frame, well below the 180 that TurnAboutY can tell
    // apart. 15 frames are 2.5 loops: 900 degrees and 2 finished steps. Adding up the frames is
    // needed because the final orientation equals the first.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kDt);
            turned += TurnAboutY(last, model->localRotation());
            last = model->localRotation();
        }
    };
    run(15);
    EXPECT_NEAR(turned, 900.0f, 0.05f);
    EXPECT_EQ(steps, 2);
    run(15);
    EXPECT_NEAR(turned, 1800.0f, 0.05f);
    EXPECT_EQ(steps, 5);
    run(10);
    EXPECT_NEAR(turned, 1800.0f, 0.05f);

    // The same with a plain float angle.
    float angle = 0.0f;
    To(&angle, 360.0f, 0.1f).SetEase(Ease::Linear).SetLoops(5, LoopType::Incremental);
    // Five loops of 6 frames end at frame 30; the extra frame shows that the angle then stays at
    // 1800.
    Run(31);
    EXPECT_NEAR(angle, 1800.0f, 1e-3f);
}

TEST_F(TweenTest, FullTurnsModeGoesBeyond360AndShortestDoesNot) {
    Transform* full = NewTransform();
    Transform* shortest = NewTransform();
    RotateLocal(full, {0.0f, 1800.0f, 0.0f}, 1.0f, RotateMode::FullTurns).SetEase(Ease::Linear);
    // 1800 degrees is five whole turns, the same orientation as the start, so the shortest way
    // there is no turn at all. With FullTurns the same angles give 30 degrees a frame.
    Rotate(shortest, {0.0f, 1800.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    float fullTurned = 0.0f, shortTurned = 0.0f;
    glm::quat lastFull = full->localRotation(), lastShort = shortest->rotation();
    for (int i = 0; i < 60; ++i) {
        runtime.Step(kDt);
        fullTurned += TurnAboutY(lastFull, full->localRotation());
        shortTurned += TurnAboutY(lastShort, shortest->rotation());
        lastFull = full->localRotation();
        lastShort = shortest->rotation();
    }
    EXPECT_NEAR(fullTurned, 1800.0f, 0.05f);
    EXPECT_NEAR(shortTurned, 0.0f, 0.05f);
}

TEST_F(TweenTest, ShortestRotationTakesTheSmallArc) {
    Transform* tr = NewTransform();
    tr->SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
    RotateLocal(tr, {0.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    // The short way from 350 to 10 is 20 degrees through 0, so halfway is 0. The long way would be
    // at 180 here.
    Run(30);
    EXPECT_NEAR(TurnAboutY(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), tr->localRotation()), 0.0f, 0.05f);
    Run(30);
    EXPECT_NEAR(tr->localEulerAngles().y, 10.0f, 0.05f);
}

struct LoopCase {
    LoopType type;
    int loops;
    float at[5];  // at 0.5 s, 1.0 s (one loop), 1.5 s, 2.0 s (end), 2.5 s
};

TEST_F(TweenTest, LoopKindsTable) {
    // Exactly on a loop's end, Restart already shows the start of the next loop, 0 at 1.0 s, but
    // the last loop keeps its end value, 1 at 2.0 s. Incremental starts each loop where the one
    // before ended, so two loops reach 2. A loop count of -1 never ends, and the yoyo is still
    // moving at 2.5 s.
    const LoopCase cases[] = {
        {LoopType::Restart, 2, {0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}},
        {LoopType::Incremental, 2, {0.5f, 1.0f, 1.5f, 2.0f, 2.0f}},
        {LoopType::Yoyo, -1, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        // A fresh runtime for each case; being the newest it is current, so To puts the tween
        // here, and it has to be stepped here rather than through the fixture's Run.
        Runtime local;
        float v = 0.0f;
        To(&v, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        for (float expected : c.at) {
            for (int i = 0; i < 30; ++i)
                local.Step(kDt);
            EXPECT_NEAR(v, expected, 1e-4f);
        }
    }
}

// --- Update types ------------------------------------------------------------------------

TEST_F(TweenTest, RealTimeTweensIgnoreATimeScaleOfZero) {
    float scaled = 0.0f, real = 0.0f;
    To(&scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    To(&real, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);
    int scaledCalls = 0, realCalls = 0;
    DelayedCall(0.5f, [&] { ++scaledCalls; });
    DelayedCall(
        0.5f, [&] { ++realCalls; }, UpdateType::Unscaled);
    engine::Time::SetTimeScale(0.0f);
    Run(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-4f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(realCalls, 1);
    engine::Time::SetTimeScale(2.0f);
    // 15 frames at double speed are 0.5 s of scaled time, just enough for the delayed call that
    // stood still so far. Real time adds only 0.25 s to its 0.5.
    Run(15);
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);  // 15 frames at double speed
    EXPECT_NEAR(real, 0.75f, 1e-4f);
    EXPECT_EQ(scaledCalls, 1);
}

// --- Callbacks that change the world -------------------------------------------------------

TEST_F(TweenTest, CallbackKillsItsOwnTween) {
    float v = 0.0f;
    int updates = 0, kills = 0, completes = 0;
    // Declared on its own so that the callback can capture it; it is assigned before the first
    // frame, and so before the callback can run.
    Tween t;
    t = To(&v, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnUpdate([&] {
                if (++updates == 3) t.Kill();
            })
            .OnKill([&] { ++kills; })
            .OnComplete([&] { ++completes; });
    Run(10);
    EXPECT_EQ(updates, 3);
    // The third step has been written by the time the callback kills the tween, and nothing is
    // written after it. A kill runs OnKill once and never OnComplete.
    EXPECT_NEAR(v, 3.0f / 60.0f, 1e-6f);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t.IsActive());
    // The slot is reused by new tweens; the old handle stays ended and harmless.
    float w = 0.0f;
    Tween fresh = To(&w, 1.0f, 1.0f);
    t.Kill();
    t.Restart();
    Run(1);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_GT(w, 0.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbackCompletesItsOwnTween) {
    float v = 0.0f;
    int completes = 0;
    Tween t;
    // Complete is called from inside the tween's own update, so the end value and OnComplete must
    // come exactly once even though the pass is still busy with this tween.
    t = To(&v, 1.0f, 1.0f).OnUpdate([&] { t.Complete(); }).OnComplete([&] { ++completes; });
    Run(3);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompleteCallbackStartsANewTweenOnTheSameTarget) {
    Transform* tr = NewTransform();
    Tween second;
    MoveLocal(tr, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        second = MoveLocal(tr, {1.0f, 2.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    });
    Run(30);
    // The first tween has ended and its successor exists by the time the frame is over, so the
    // query on the target sees no gap. The second starts from where the first stopped, (1, 0, 0).
    EXPECT_TRUE(second.IsActive());
    EXPECT_TRUE(IsTweening(tr));
    EXPECT_EQ(tr->localPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
    Run(15);
    EXPECT_NEAR(tr->localPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(tr->localPosition().x, 1.0f, 1e-6f);
    Run(15);
    EXPECT_FALSE(IsTweening(tr));
    EXPECT_EQ(tr->localPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    GameObject* deferred = GameObject::Create("deferred");
    GameObject* immediate = GameObject::Create("immediate");
    int deferredKills = 0, immediateKills = 0, immediateUpdates = 0;
    Tween a = MoveLocal(deferred->transform(), {10.0f, 0.0f, 0.0f}, 1.0f).OnKill([&] {
        ++deferredKills;
    });
    Tween b = ScaleLocal(immediate->transform(), {0.0f, 0.0f, 0.0f}, 1.0f)
                  .OnUpdate([&] {
                      if (++immediateUpdates == 2) engine::DestroyImmediate(immediate);
                  })
                  .OnKill([&] { ++immediateKills; });
    // A second tween on the same object, updated after the destroying callback.
    Tween c = MoveLocal(immediate->transform(), {0.0f, 5.0f, 0.0f}, 1.0f);
    // Frame 1 updates everything. In frame 2 the callback of b destroys the object in mid-pass,
    // and c, next in line, has to notice before it writes. deferred lasts until that frame is
    // over, so a ends in frame 3.
    Run(1);
    engine::Destroy(deferred);  // gone at the end of this frame
    Run(1);
    EXPECT_TRUE(a.IsActive());  // the object existed during this frame's pass
    Run(3);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(c.IsActive());
    EXPECT_EQ(deferredKills, 1);
    EXPECT_EQ(immediateKills, 1);
    EXPECT_EQ(immediateUpdates, 2);
    EXPECT_EQ(log->entries.size(), 0u);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyImmediateInStartCallbackPreventsTheFirstWrite) {
    GameObject* go = GameObject::Create("gone");
    // OnStart runs before the first value is written, so the target has to be checked again after
    // the callback and not only before it.
    Tween t = MoveLocal(go->transform(), {1.0f, 0.0f, 0.0f}, 1.0f).OnStart([&] {
        engine::DestroyImmediate(go);
    });
    Run(2);  // ASan would catch a write into the freed transform
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log->entries.size(), 0u);
}

// --- Punch ------------------------------------------------------------------------------

TEST_F(TweenTest, PunchOscillatesAndEndsExactlyAtTheStartScale) {
    Transform* icon = NewTransform("icon");
    const glm::vec3 init{1.3f, 0.7f, 2.0f};
    icon->SetLocalScale(init);
    PunchScale(icon, init * 0.2f, 0.2f, 10, 1.0f);
    float above = 0.0f, below = 0.0f;
    // 0.2 s is 12 frames, so the loop covers the whole punch. The punch on x is 1.3 x 0.2 = 0.26,
    // the most that d can reach.
    for (int i = 0; i < 12; ++i) {
        runtime.Step(kDt);
        float d = icon->localScale().x - init.x;
        above = std::max(above, d);
        below = std::min(below, d);
    }
    EXPECT_GT(above, 0.1f);  // swings out by most of the punch (0.26)...
    EXPECT_LT(above, 0.27f);
    EXPECT_LT(below, -0.01f);  // ...and back past the start
    // Compared exactly: a small rounding error left by each punch would make an icon that is
    // punched often creep in size.
    EXPECT_EQ(icon->localScale(), init);
    EXPECT_FALSE(IsTweening(icon));
}

TEST_F(TweenTest, RestartedPunchesReturnToTheCapturedScale) {
    // Coins landing in quick succession: stop the punch, reset the scale, punch again.
    Transform* icon = NewTransform("icon");
    const glm::vec3 init{1.0f, 1.0f, 1.0f};
    auto land = [&] {
        // The order matters. The old punch must be gone before the scale is reset, and the scale
        // reset before the new punch captures its start; otherwise it would capture a scale in
        // mid-swing and return to that.
        KillTweensOf(icon);
        icon->SetLocalScale(init);
        PunchScale(icon, init * 0.2f, 0.2f);
    };
    land();
    // Stopping after 4 and then 5 of a punch's 12 frames interrupts it in mid-swing each time;
    // only the last punch runs to its end.
    Run(4);
    EXPECT_NE(icon->localScale(), init);
    land();
    Run(5);
    land();
    Run(12);
    EXPECT_EQ(icon->localScale(), init);
}

// --- Control ------------------------------------------------------------------------------

TEST_F(TweenTest, KillTweensOfATargetAndTheRunningQuery) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    int completes = 0;
    MoveLocal(a, {1.0f, 0.0f, 0.0f}, 1.0f);
    ScaleLocal(a, {3.0f, 3.0f, 3.0f}, 1.0f).OnComplete([&] { ++completes; });
    MoveLocal(b, {0.0f, 1.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(IsTweening(a));
    Run(10);
    // Both tweens of a go, whatever they animate, and b's is untouched. A plain kill leaves the
    // values where they are and skips OnComplete.
    EXPECT_EQ(KillTweensOf(a), 2);
    EXPECT_FALSE(IsTweening(a));
    EXPECT_TRUE(IsTweening(b));
    const glm::vec3 frozen = a->localPosition();
    Run(10);
    EXPECT_EQ(a->localPosition(), frozen);
    EXPECT_EQ(completes, 0);
    EXPECT_GT(b->localPosition().y, 0.0f);

    // Killing with completion jumps to the end and runs the complete callback.
    ScaleLocal(a, {3.0f, 3.0f, 3.0f}, 1.0f).OnComplete([&] { ++completes; });
    Run(1);
    EXPECT_EQ(KillTweensOf(a, true), 1);
    EXPECT_EQ(a->localScale(), glm::vec3(3.0f));
    EXPECT_EQ(completes, 1);
    // The tween just completed is gone as well, so nothing is left to count.
    EXPECT_EQ(KillTweensOf(a), 0);
}

TEST_F(TweenTest, PausedTweensAreNotRunning) {
    Transform* tr = NewTransform();
    Tween t = MoveLocal(tr, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Run(30);
    t.Pause();
    // A paused tween still belongs to its target; passing true asks only for tweens that are
    // playing.
    EXPECT_TRUE(IsTweening(tr));
    EXPECT_FALSE(IsTweening(tr, true));
    Run(30);
    EXPECT_NEAR(tr->localPosition().x, 0.5f, 1e-4f);
    t.Play();
    // The pause used up none of the duration: 30 frames before it and 30 after make the full
    // second.
    Run(30);
    EXPECT_EQ(tr->localPosition().x, 1.0f);
}

TEST_F(TweenTest, RestartReplaysTheDelay) {
    float v = 0.0f;
    int starts = 0;
    Tween t = To(&v, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f).OnStart([&] { ++starts; });
    Run(90);
    EXPECT_NEAR(v, 5.0f, 1e-3f);
    t.Restart();
    EXPECT_EQ(v, 0.0f);  // back to the start value at once
    // After the restart, 59 frames stay inside the 60 of the delay; with 31 more, 30 of the 90
    // belong to the tween itself, half of its way to 10.
    Run(59);
    EXPECT_EQ(v, 0.0f);  // waiting out the delay again
    Run(31);
    EXPECT_NEAR(v, 5.0f, 1e-3f);
    EXPECT_EQ(starts, 1);  // the start values were captured once
    // With false the delay is skipped, so 30 frames are enough to reach the middle.
    t.Restart(false);
    Run(30);
    EXPECT_NEAR(v, 5.0f, 1e-3f);
}

TEST_F(TweenTest, KeptTweenCanBeRestartedAfterCompleting) {
    float v = 0.0f;
    Tween t = To(&v, 1.0f, 0.5f).SetAutoKill(false);
    // Ten frames longer than the tween lasts: with auto kill off it is complete and not playing,
    // but its handle stays active until Kill.
    Run(40);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    EXPECT_EQ(v, 0.0f);
    Run(30);
    EXPECT_EQ(v, 1.0f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByIdAndCompleteOfAnEndlessLoop) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    To(&a, 1.0f, 2.0f).SetId(7);
    To(&b, 1.0f, 2.0f).SetId(7);
    Tween endless = To(&c, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Run(90);  // 1.5 s: the yoyo is on its way back
    EXPECT_EQ(KillById(7), 2);
    EXPECT_NEAR(c, 0.5f, 1e-3f);
    endless.Complete();  // to the end of the loop it is in: back at 0
    EXPECT_EQ(c, 0.0f);
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, HandlesOutliveTheirRuntime) {
    Tween kept;
    {
        // kept is declared outside this block and so survives inner, which takes its tweens with
        // it.
        Runtime inner;
        float v = 0.0f;
        kept = To(&v, 1.0f, 1.0f);
        inner.Step(kDt);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Kill();
    // Setters on an ended handle do nothing but still return a handle, so chains need no check
    // first.
    kept.SetDelay(1.0f).OnComplete([] {});
    EXPECT_EQ(kept.Duration(), 0.0f);
}

TEST_F(TweenTest, NoWorkAfterEverythingEnds) {
    // Given its full size first, because each tween keeps the address of its element; growing the
    // vector later would move the elements away.
    std::vector<float> values(100, 0.0f);
    for (float& v : values)
        To(&v, 1.0f, 0.1f);
    EXPECT_EQ(tweens.ActiveCount(), 100);
    Run(7);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    for (float v : values)
        EXPECT_EQ(v, 1.0f);
}

}  // namespace

// --- Long runs -------------------------------------------------------------------------

// Hours of game time at time scale 100, a frame passing 1.67 s: the endless loop counts
// every loop it passes, each short tween started on the way completes once, and the pool
// stops growing once it holds what plays at once.
TEST(TweenLongRunTest, AtTimeScaleOneHundredNothingDriftsAndThePoolStaysPut) {
    Runtime runtime;
    TweenSystem& tweens = runtime.AddSystem<TweenSystem>(runtime);
    runtime.time().timeScale = 100.0f;
    float endlessValue = 0.0f;
    int64_t loops = 0;
    // A frame passes 1.67 s, about 6.7 of these loops, so OnStepComplete has to run several times
    // within one update.
    To(&endlessValue, 1.0f, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .OnStepComplete([&] { ++loops; });
    std::vector<float> values(8, 0.0f);
    int started = 0, completed = 0;
    size_t poolAfterWarmUp = 0;
    constexpr int kFrames = 60 * 60 * 10;  // ten minutes of frames: 1000 minutes of game time
    for (int frame = 0; frame < kFrames; ++frame) {
        // Every other frame a pulse like the hint's: a few short tweens at once.
        if (frame % 2 == 0) {
            for (float& v : values) {
                ++started;
                // At 0.5 s each of these starts and ends within the next Step, so the 8 values are
                // free again before the following pulse. Nothing resets them: after the first
                // pulse they go from 1 to 1, and only the completions matter.
                To(&v, 1.0f, 0.5f).OnComplete([&] { ++completed; });
            }
        }
        runtime.Step(kDt);
        // By now some 300 pulses have run, with at most 9 tweens at once. Slots that were not
        // reused would show as growth between here and the end.
        if (frame == 600) poolAfterWarmUp = tweens.PoolSize();
    }
    // Built from kDt itself, widened to double, so that it matches the steps taken: about 60,000
    // s, or 240,000 loops of 0.25 s, of which at most one may be missing or extra.
    const double gameSeconds = kFrames * static_cast<double>(kDt) * 100.0;
    EXPECT_NEAR(static_cast<double>(loops), gameSeconds / 0.25, 1.0);
    EXPECT_EQ(completed, started);
    EXPECT_EQ(tweens.ActiveCount(), 1);  // the endless loop
    EXPECT_EQ(tweens.PoolSize(), poolAfterWarmUp);
}
