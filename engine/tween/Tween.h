// Tween: a small handle to a tween (or a sequence) in the tween system's pool.
//
// The handle is a system id, a slot and a generation, so it stays safe to keep after
// the tween has ended: once the tween is killed (or has completed and auto-killed)
// every call on the handle does nothing and every query reports an ended tween, even
// after the slot is reused or the runtime is gone.
//
// Settings return the handle, so they chain:
//   To(&alpha, 1.0f, 0.5f).SetDelay(1.0f).SetEase(Ease::InOutSine).OnComplete(done);
// Callbacks may create, kill or complete tweens (this one too) and may destroy the
// target; a callback must not replace itself (set another callback instead). OnKill
// runs whenever a tween ends for good: killed, auto-killed after completing, or
// stopped because its target was destroyed. An ended tween cannot be restarted: keep
// it with SetAutoKill(false) to replay it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine::tween {

class TweenSystem;
struct TweenData;

class Tween {
public:
    Tween() = default;

    // Settings. Best made before the tween starts; the delay, loops and ease may
    // also change while it plays.
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& SetEase(Ease ease);  // Unset: the system's default ease
    Tween& SetEase(const Curve& curve);
    Tween& SetUpdate(UpdateType type);
    Tween& SetRelative(bool relative = true);  // end = start + given end, resolved at start
    Tween& SetId(int64_t id);
    Tween& SetAutoKill(bool autoKill);  // false: kept after completing, for Restart
    Tween& SetTarget(const void* target);

    Tween& OnStart(std::function<void()> callback);  // when playing begins, after the delay
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);  // at the end of each loop
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Control.
    void Kill(bool complete = false);
    void Complete();                         // jumps to the end, runs OnComplete, then ends
    void Restart(bool includeDelay = true);  // back to the start values, plays again
    void Pause();
    void Play();

    // State.
    bool IsActive() const;  // exists and was not killed (a kept completed tween counts)
    bool IsPlaying() const;
    bool IsComplete() const;
    bool HasStarted() const;
    float Delay() const;
    float Duration(bool includeLoops = true) const;  // -1 when endless and loops count
    float Elapsed() const;                           // time played, delay not included
    int CompletedLoops() const;
    Ease GetEase() const;
    int64_t Id() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& other) const = default;

protected:
    friend class TweenSystem;
    friend class Sequence;
    Tween(uint32_t system, uint32_t slot, uint32_t generation)
        : system_(system), slot_(slot), generation_(generation) {}
    TweenSystem* System() const;
    TweenData* Data() const;
    Tween& SetCallback(uint8_t bit, std::function<void()> callback);

    uint32_t system_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine::tween
