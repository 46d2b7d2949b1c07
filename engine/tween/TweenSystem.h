// TweenSystem: owns every tween of a runtime and advances them in the frame loop.
//
// Add it with runtime.AddSystem<TweenSystem>(runtime), or let TweenSystem::Of(runtime)
// add it on first use. Game code usually goes through the
// free functions of Shortcuts.h.
//
// Order within a frame: the system runs in step 5 of Runtime::Step, after timed
// routines and delayed calls (Timers). Each pass
//   1. updates the top-level tweens in the order they were created: a sequence
//      updates its children in timeline order as part of its own update;
//   2. skips tweens created during the current frame (in Update, in a routine, or in
//      a callback of this very pass): a tween's first update is in the next frame's
//      pass and advances it by that frame's delta, scaled or unscaled;
//   3. returns the slots of killed tweens to the pool.
// One update of a tween: stop silently (no log; OnKill runs) if its target object has
// been destroyed; once the delay has passed, capture the start value and run OnStart;
// write the value; OnUpdate; OnStepComplete for each loop finished; OnComplete at
// the end, then the tween ends (auto-kill) or is kept (SetAutoKill(false)).
//
// The Unset ease is resolved to the default ease when a tween is created.
// Steady state costs no heap allocation: records live in fixed-size chunks (their
// addresses never move, so callbacks may create tweens at any time) and killed
// slots are reused.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenData.h"

namespace engine::tween {

// What a shortcut hands to the system to make a tweener.
struct TweenSpec {
    ValueKind kind = ValueKind::None;
    Access access;
    Value end;
    float duration = 0.0f;
    const void* target = nullptr;
    const Object* owner = nullptr;  // the scene object whose destruction stops the tween
    std::unique_ptr<OwnedAccess> owned;
    Ease ease = Ease::Unset;
    float param0 = 0.0f;
    float param1 = 0.0f;
};

class TweenSystem final : public RuntimeSystem {
public:
    explicit TweenSystem(Runtime& runtime);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The runtime's system, added on first use; a component passes its object's runtime.
    static TweenSystem& Of(Runtime& runtime);
    // The current runtime's: for the composition root, tests, and tweens on no object.
    static TweenSystem& Current();
    // The system a handle names, or null once it is gone.
    static TweenSystem* FromId(uint32_t id);

    void Timers() override;

    Tween Create(TweenSpec request);
    Sequence CreateSequence();
    Tween CreateDelayedCall(float delay, std::function<void()> call, UpdateType type);

    // Top-level tweens only (children of a sequence go with their sequence).
    int KillTweensOf(const void* target, bool complete = false);
    bool IsTweening(const void* target, bool onlyPlaying = false) const;
    int KillById(int64_t id, bool complete = false);
    int KillAll(bool complete = false);
    int ActiveCount() const;  // top-level tweens that were not killed
    // Tween records the pool holds, in use or free: grows only when more play at once.
    size_t PoolSize() const { return hot_.size() * kChunkSize; }

    void SetDefaultEase(Ease ease);
    Ease DefaultEase() const { return defaultEase_; }

    Runtime& runtime() const { return runtime_; }

private:
    friend class Tween;
    friend class Sequence;
    static constexpr uint32_t kChunkBits = 10;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;

    TweenData& At(uint32_t slot) const { return hot_[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
    TweenExtras& Extras(uint32_t slot) const {
        return cold_[slot >> kChunkBits][slot & (kChunkSize - 1)];
    }
    TweenData* Resolve(uint32_t slot, uint32_t generation) const;
    uint32_t Allocate();
    void AddChunk();
    void Recycle(uint32_t slot);
    void Compact();
    Tween Handle(uint32_t slot) const;

    // Playing.
    void Update(uint32_t slot, double dt);
    bool Goto(uint32_t slot, double position);
    bool Begin(uint32_t slot);
    bool Apply(uint32_t slot, int64_t loop, double time);
    bool ApplyValue(uint32_t slot, int64_t loop, double time);
    bool ApplySequence(uint32_t slot, int64_t loop, double time);
    bool MoveChildren(uint32_t slot, double from, double to);
    bool Fire(uint32_t slot, uint8_t bit);
    void Finish(uint32_t slot);
    bool TargetGone(const TweenData& d) const;
    float EaseAt(uint32_t slot, float t) const;

    // Control, called through the handles.
    void Kill(uint32_t slot, bool complete);
    void MarkDead(uint32_t slot);
    void Complete(uint32_t slot);
    void Restart(uint32_t slot, bool includeDelay);
    bool AddItem(uint32_t sequence, uint32_t child, double at, bool prepend);
    void AddCallbackItem(uint32_t sequence, double at, std::function<void()> call);
    void AddInterval(uint32_t sequence, double seconds, bool prepend);
    bool CanEdit(uint32_t sequence) const;
    void RecomputeDuration(uint32_t sequence);
    bool IsAncestor(uint32_t maybeAncestor, uint32_t slot) const;

    Runtime& runtime_;
    uint32_t id_ = 0;
    Ease defaultEase_ = kBuiltInDefaultEase;
    std::vector<std::unique_ptr<TweenData[]>> hot_;
    std::vector<std::unique_ptr<TweenExtras[]>> cold_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // top-level tweens in creation order
    bool inPass_ = false;
    bool needsCompact_ = false;  // a top-level tween died or joined a sequence
};

}  // namespace engine::tween
