// The pooled records behind tween handles (internal to the tween system).
//
// TweenData holds what the frame pass reads for every tween; TweenExtras holds what
// only some tweens have (callbacks, a custom curve, a sequence's items, an owned
// std::function accessor), so that the hot records stay small and contiguous.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenValue.h"

namespace engine::tween {

inline constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();

enum class Phase : uint8_t {
    Free,      // in the pool, no tween
    Active,    // created, waiting, delaying or playing
    Complete,  // reached its end and kept (auto-kill off)
    Dead,      // killed; the slot goes back to the pool at the end of a pass
};

enum class Kind : uint8_t { Tweener, Sequence };

enum CallbackBit : uint8_t {
    kOnStart = 1 << 0,
    kOnUpdate = 1 << 1,
    kOnStepComplete = 1 << 2,
    kOnComplete = 1 << 3,
    kOnKill = 1 << 4,
};

struct TweenData {
    uint32_t generation = 1;
    Phase phase = Phase::Free;
    Kind kind = Kind::Tweener;
    ValueKind valueKind = ValueKind::None;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    UpdateType updateType = UpdateType::Scaled;
    uint8_t callbacks = 0;  // CallbackBit set
    bool paused = false;
    bool started = false;  // start values captured, OnStart fired
    bool relative = false;
    bool autoKill = true;
    uint32_t parent = kNoSlot;  // the sequence that drives this tween
    int32_t loops = 1;          // -1: endless
    float delay = 0.0f;
    float duration = 0.0f;  // of one loop
    float param0 = 0.0f;    // punch: vibrato
    float param1 = 0.0f;    // punch: elasticity
    double position = 0.0;  // seconds since the tween began, delay included
    double local = -1.0;    // sequences: time inside the loop last shown (-1 before the start)
    int64_t loopIndex = 0;  // sequences: the loop last shown
    int64_t loopsDone = 0;  // loops finished as of the last update
    uint64_t createdFrame = 0;
    int64_t id = 0;
    Value start;
    Value end;
    Value change;
    Access access;
    const void* target = nullptr;          // what KillTweensOf matches
    std::shared_ptr<ObjectAnchor> anchor;  // set when the target is a scene object
};

struct SequenceItem {
    uint32_t slot = kNoSlot;  // kNoSlot for a callback or an interval
    double start = 0.0;
    double length = 0.0;
    std::function<void()> callback;
};

// A std::function getter and setter pair owned by its tween.
struct OwnedAccess {
    virtual ~OwnedAccess() = default;
};

struct TweenExtras {
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::unique_ptr<Curve> curve;
    std::unique_ptr<OwnedAccess> owned;
    std::vector<SequenceItem> items;
    double lastStart = 0.0;  // where Join places the next item
};

}  // namespace engine::tween
