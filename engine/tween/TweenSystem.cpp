/*
 * Advances pooled tweens and sequences once a frame and writes their values. The pass in Timers
 * adds the frame delta through Update to Goto, which turns a position into a loop and a time,
 * shows the result and runs the callbacks. A sequence has no value of its own: it moves its
 * children by calling Goto on them, so the pass skips a tween that has a parent. Callbacks can
 * re-enter this code at almost any step, so state is stored before they run and liveness is tested
 * after. Ended tweens are just marked Dead; Compact returns their slots to the pool once the pass
 * is over.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/base/Log.h"
#include "engine/core/MathUtil.h"

namespace engine::tween {
namespace {

// Handles name their system by id, so a handle outliving its runtime finds nothing.
std::vector<TweenSystem*>& Registry() {
    // An entry's index plus one is its system's id. Entries are set to null rather than erased,
    // because erasing would shift the ids that handles hold.
    static std::vector<TweenSystem*> systems;
    return systems;
}
TweenSystem* g_current = nullptr;  // cache for Current(), cleared by the destructor

// Float sums of frame deltas land a hair short of round times; this is well below
// any frame delta and keeps 30 frames of 1/60 s from missing 0.5 s.
constexpr double kTimeEpsilon = 1e-6;

// A kept, completed tween counts as alive, so it can still be killed or restarted.
bool Alive(const TweenData& d) {
    return d.phase == Phase::Active || d.phase == Phase::Complete;
}

// Total time from creation to the end, delay included: delay 1, duration 0.5 and 3 loops give 2.5.
// Endless tweens give infinity, which no finite position reaches.
double FullDuration(const TweenData& d) {
    if (d.loops < 0) return std::numeric_limits<double>::infinity();
    return d.delay + static_cast<double>(d.duration) * d.loops;
}

// The loop index and the time inside that loop for `played` seconds after the delay.
void LoopAt(const TweenData& d, double played, int64_t& loop, double& time) {
    const int64_t last = d.loops < 0 ? std::numeric_limits<int64_t>::max() : d.loops - 1;
    // Without a length there is nothing to divide by, so a finite tween goes straight to its last
    // loop and an endless one stays in loop 0.
    if (d.duration <= 0.0f) {
        loop = std::max<int64_t>(0, d.loops < 0 ? 0 : last);
        time = 0.0;
        return;
    }
    // With duration 0.5 and played 0.4999999, the epsilon lifts the quotient past 1, so loop 1 has
    // begun. The time inside it would then be slightly negative, hence the clamp to 0.
    loop = static_cast<int64_t>(std::floor((played + kTimeEpsilon) / d.duration));
    time = std::max(0.0, played - static_cast<double>(loop) * d.duration);
    // At the very end, the last loop is shown full rather than a new one empty: duration 0.5, 3
    // loops and played 1.5 give loop 3, which becomes loop 2 at time 0.5.
    if (loop > last) {
        loop = last;
        time = d.duration;
    }
}

bool Reversed(const TweenData& d, int64_t loop) {
    return d.loopType == LoopType::Yoyo && (loop & 1) != 0;
}

// Applies a rotation n times by scaling its angle: 90 degrees with n = 3 gives 270 about the same
// axis. A near-zero rotation has no dependable axis, so it gives the identity.
glm::quat PowQuat(glm::quat q, int64_t n) {
    float angle = glm::angle(q);
    if (angle < 1e-7f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(angle * static_cast<float>(n), glm::axis(q));
}

// Offset of a punch at progress e, as a share of the punch vector: swings that shrink
// linearly to nothing; the backward swings are scaled by the elasticity.
float PunchWave(float e, float swings, float elasticity) {
    // Both ends return exactly 0, so a punch begins and finishes on the start value.
    if (e <= 0.0f || e >= 1.0f) return 0.0f;
    // Each swing is half a sine wave. With 4 swings and elasticity 0.5, e = 0.125 gives 0.875, and
    // e = 0.375 gives -0.625, halved to -0.3125.
    float w = (1.0f - e) * std::sin(glm::pi<float>() * swings * e);
    return w < 0.0f ? w * elasticity : w;
}

// Must run once per tween, because a relative end is overwritten with the absolute one; a second
// run would add the start again. Begin ensures this through the started flag.
void ResolveStart(TweenData& d, const Value& current) {
    switch (d.valueKind) {
        case ValueKind::None:
            return;
        case ValueKind::Euler:
            // Angles are subtracted as plain numbers without wrapping, so a change of several full
            // turns is kept.
            d.start.v = glm::vec4(QuatToEuler(Load<glm::quat>(current)), 0.0f);
            if (d.relative) d.end.v += d.start.v;
            d.change.v = d.end.v - d.start.v;
            return;
        case ValueKind::Quat: {
            glm::quat from = Load<glm::quat>(current);
            glm::quat to = Load<glm::quat>(d.end);
            if (d.relative) to = from * to;
            // The change is expressed in the start's own frame, so that from * rel gives the end.
            // Interpolate relies on that order of multiplication.
            glm::quat rel = glm::normalize(glm::conjugate(from) * to);
            // q and -q are the same rotation; a non-negative w picks the form that turns by at
            // most 180 degrees.
            if (rel.w < 0.0f) rel = -rel;  // the shortest arc
            Store(d.start, from);
            Store(d.change, rel);
            Store(d.end, from * rel);
            return;
        }
        case ValueKind::Int:
            d.start.i = current.i;
            if (d.relative) d.end.i += d.start.i;
            d.change.i = d.end.i - d.start.i;
            return;
        // For a punch, end holds the punch vector and is used as given, so neither change nor the
        // relative flag plays a part.
        case ValueKind::Punch:
            d.start.v = current.v;
            return;
        default:
            d.start.v = current.v;
            if (d.relative) d.end.v += d.start.v;
            d.change.v = d.end.v - d.start.v;
            return;
    }
}

Value Interpolate(const TweenData& d, int64_t loop, float e) {
    // Incremental loops add one whole change per loop passed: start 0, change 10, loop 2 and e =
    // 0.5 give 25. Other loop types use 0 steps.
    const auto steps = static_cast<float>(d.loopType == LoopType::Incremental ? loop : 0);
    Value out;
    switch (d.valueKind) {
        case ValueKind::None:
            break;
        case ValueKind::Int: {
            double x = static_cast<double>(d.start.i) +
                       static_cast<double>(d.change.i) * (static_cast<double>(steps) + e);
            out.i = std::llround(x);  // nearest whole number, halves away from zero
            break;
        }
        case ValueKind::Euler:
            Store(out, EulerToQuat(glm::vec3(d.start.v + d.change.v * (steps + e))));
            break;
        case ValueKind::Quat: {
            glm::quat from = Load<glm::quat>(d.start);
            glm::quat rel = Load<glm::quat>(d.change);
            // Whole loops are applied first and the slerp covers just the current one; a single
            // slerp over the total would take a short arc and lose turns.
            if (steps > 0.0f) from = from * PowQuat(rel, static_cast<int64_t>(steps));
            Store(out, glm::slerp(from, from * rel, e));
            break;
        }
        case ValueKind::Punch:
            out.v = d.start.v + d.end.v * PunchWave(e, d.param0, d.param1);
            break;
        default:
            out.v = d.start.v + d.change.v * (steps + e);
            break;
    }
    return out;
}

}  // namespace

TweenSystem::TweenSystem(Runtime& runtime) : runtime_(runtime) {
    Registry().push_back(this);
    // Taken after the push, so the first system gets id 1 and 0 is left for default-constructed
    // handles.
    id_ = static_cast<uint32_t>(Registry().size());
}

TweenSystem::~TweenSystem() {
    Registry()[id_ - 1] = nullptr;
    if (g_current == this) g_current = nullptr;
}

TweenSystem& TweenSystem::Current() {
    return Of(Runtime::Current());
}

TweenSystem& TweenSystem::Of(Runtime& runtime) {
    // The cache is used only if it belongs to the runtime asked for; otherwise the system is
    // looked up, or added on first use.
    if (g_current && &g_current->runtime_ == &runtime) return *g_current;
    TweenSystem* system = runtime.GetSystem<TweenSystem>();
    if (!system) system = &runtime.AddSystem<TweenSystem>(runtime);
    g_current = system;
    return *system;
}

TweenSystem* TweenSystem::FromId(uint32_t id) {
    const auto& systems = Registry();
    // Gives null for id 0, for an id out of range and for a system already destroyed.
    return id > 0 && id <= systems.size() ? systems[id - 1] : nullptr;
}

void TweenSystem::SetDefaultEase(Ease ease) {
    // Unset would leave Create with nothing to fall back on, and Custom needs a curve that belongs
    // to a single tween, so neither can be the default.
    defaultEase_ = ease == Ease::Unset || ease == Ease::Custom ? kBuiltInDefaultEase : ease;
}

// ---- Pool -------------------------------------------------------------------------

void TweenSystem::AddChunk() {
    // Chunks are separate allocations, so growing the pool does not move existing records. Code
    // here holds TweenData references across callbacks that may create tweens and depends on this.
    hot_.push_back(std::make_unique<TweenData[]>(kChunkSize));
    cold_.push_back(std::make_unique<TweenExtras[]>(kChunkSize));
    const auto base = static_cast<uint32_t>((hot_.size() - 1) * kChunkSize);
    free_.reserve(hot_.size() * kChunkSize);
    active_.reserve(hot_.size() * kChunkSize);
    // Pushed from high to low, so that slots are handed out in ascending order from the back.
    for (uint32_t i = kChunkSize; i-- > 0;)
        free_.push_back(base + i);
}

uint32_t TweenSystem::Allocate() {
    if (free_.empty()) AddChunk();
    uint32_t slot = free_.back();
    free_.pop_back();
    return slot;
}

void TweenSystem::Recycle(uint32_t slot) {
    TweenData& d = At(slot);
    TweenExtras& x = Extras(slot);
    // Children go back with their sequence, and before the reset below, which clears the list that
    // names them.
    if (d.kind == Kind::Sequence) {
        for (const SequenceItem& item : x.items)
            if (item.slot != kNoSlot) Recycle(item.slot);
    }
    // The raised generation must survive the reset: it is what makes old handles to this slot fail
    // in Resolve. On overflow it skips 0, the value held by a default handle.
    uint32_t generation = d.generation + 1;
    d = TweenData{};
    d.generation = generation == 0 ? 1 : generation;
    x = TweenExtras{};
    free_.push_back(slot);
}

// Filters active_ in place and keeps the order of those that stay. Tweens that joined a sequence
// drop out here, since their parent drives and recycles them.
void TweenSystem::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        uint32_t slot = active_[i];
        TweenData& d = At(slot);
        // A child may already be Free here, if its dead parent came earlier in the list and
        // recycled it. Recycling it twice would put its slot in the free list twice.
        if (d.phase == Phase::Free || d.parent != kNoSlot) continue;
        if (d.phase == Phase::Dead) {
            Recycle(slot);
            continue;
        }
        active_[out++] = slot;
    }
    active_.resize(out);
    needsCompact_ = false;
}

TweenData* TweenSystem::Resolve(uint32_t slot, uint32_t generation) const {
    if (slot >= hot_.size() * kChunkSize) return nullptr;
    TweenData& d = At(slot);
    // A Dead tween still resolves until Compact recycles it, which is why the control methods test
    // the phase themselves.
    if (d.generation != generation || d.phase == Phase::Free) return nullptr;
    return &d;
}

Tween TweenSystem::Handle(uint32_t slot) const {
    return Tween(id_, slot, At(slot).generation);
}

// ---- Creation ---------------------------------------------------------------------

Tween TweenSystem::Create(TweenSpec request) {
    uint32_t slot = Allocate();
    TweenData& d = At(slot);
    d.phase = Phase::Active;
    d.kind = Kind::Tweener;
    d.valueKind = request.kind;
    d.access = request.access;
    d.end = request.end;
    d.duration = std::max(0.0f, request.duration);
    d.target = request.target;
    // The anchor is how TargetGone learns that a scene object was destroyed. Tweens on plain
    // pointers have none and must be killed by whoever owns the target.
    if (request.owner) d.anchor = request.owner->Anchor();
    // The default ease is settled here, so a later SetDefaultEase does not affect tweens that
    // already exist.
    d.ease = request.ease == Ease::Unset ? defaultEase_ : request.ease;
    d.param0 = request.param0;
    d.param1 = request.param1;
    d.createdFrame = runtime_.time().frameCount;
    if (request.owned) Extras(slot).owned = std::move(request.owned);
    active_.push_back(slot);
    return Handle(slot);
}

Sequence TweenSystem::CreateSequence() {
    uint32_t slot = Allocate();
    TweenData& d = At(slot);
    d.phase = Phase::Active;
    d.kind = Kind::Sequence;
    d.ease = Ease::Linear;
    d.createdFrame = runtime_.time().frameCount;
    active_.push_back(slot);
    return Sequence(id_, slot, d.generation);
}

Tween TweenSystem::CreateDelayedCall(float delay, std::function<void()> call, UpdateType type) {
    TweenSpec request;
    request.ease = Ease::Linear;
    Tween tween = Create(std::move(request));
    // The delay does the waiting and completion runs the call, so killing the handle during the
    // delay cancels it.
    tween.SetDelay(delay).SetUpdate(type).OnComplete(std::move(call));
    return tween;
}

// ---- The frame pass ---------------------------------------------------------------

void TweenSystem::Timers() {
    const Time::State& time = runtime_.time();
    const uint64_t frame = time.frameCount;
    inPass_ = true;
    const size_t count = active_.size();  // tweens created during the pass wait a frame
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = active_[i];
        TweenData& d = At(slot);
        if (d.phase != Phase::Active || d.parent != kNoSlot || d.paused) continue;
        // A tween made earlier in this same frame would otherwise be advanced by time that passed
        // before it existed. One created in frame 10 first moves in frame 11.
        if (d.createdFrame >= frame) continue;
        Update(slot,
               d.updateType == UpdateType::Unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    inPass_ = false;
    // Must wait until the loop is done: compacting inside it would shift the indices and could
    // reset a record that a callback further up the stack is still using.
    if (needsCompact_) Compact();
}

void TweenSystem::Update(uint32_t slot, double dt) {
    TweenData& d = At(slot);
    if (!Goto(slot, d.position + dt)) return;
    // Tested afresh after Goto, because a callback may have restarted the tween or already
    // finished it.
    if (d.phase == Phase::Active && d.position >= FullDuration(d)) Finish(slot);
}

bool TweenSystem::TargetGone(const TweenData& d) const {
    // Without an anchor the target's life is unknown and the tween counts as still having it.
    return d.anchor && d.anchor->target == nullptr;
}

// Moves a tween to an absolute position, forwards or backwards, and returns false once it is no
// longer alive; the caller must then leave it alone.
bool TweenSystem::Goto(uint32_t slot, double position) {
    TweenData& d = At(slot);
    if (!Alive(d)) return false;
    if (TargetGone(d)) {
        MarkDead(slot);
        return false;
    }
    const double full = FullDuration(d);
    // Snaps a sum that falls a hair short: with a full length of 0.5, a position of 0.4999995
    // becomes 0.5. For an endless tween the bound is infinite and has no effect.
    if (position >= full - kTimeEpsilon) position = full;
    position = std::max(0.0, position);
    const double previous = d.position;
    // No movement means no update and no callbacks. A tween not yet started goes on, since
    // position 0 may be where it has to begin.
    if (d.started && position == previous) return true;
    // Stored before any callback runs, so a Complete called from inside one can see that the end
    // is already reached.
    d.position = position;

    if (position < d.delay) {
        // Back inside the delay (a restart or a yoyo parent): show the start.
        d.loopsDone = 0;
        if (!d.started) return true;
        bool alive = Apply(slot, 0, 0.0);
        // Time -1 lies before the first item, so callbacks placed at time 0 will run again when
        // the delay has passed.
        if (alive && d.kind == Kind::Sequence) d.local = -1.0;
        return alive;
    }
    if (!d.started && !Begin(slot)) return false;

    int64_t loop = 0;
    double time = 0.0;
    LoopAt(d, position - d.delay, loop, time);
    // A long frame may pass several loops. With duration 0.5 and 3 loops, going from 0.25 to 1.5
    // played changes the count from 0 to 3, so OnStepComplete runs three times. Moving backwards
    // lowers the count and runs none.
    const int64_t before = d.loopsDone;
    const int64_t after = d.duration <= 0.0f   ? std::max(d.loops, 1)
                          : time >= d.duration ? loop + 1
                                               : loop;
    d.loopsDone = after;
    if (!Apply(slot, loop, time)) return false;
    if (!Fire(slot, kOnUpdate)) return false;
    for (int64_t i = before; i < after; ++i)
        if (!Fire(slot, kOnStepComplete)) return false;
    if (position >= full && previous < full) return Fire(slot, kOnComplete);
    return true;
}

bool TweenSystem::Begin(uint32_t slot) {
    TweenData& d = At(slot);
    // Set before OnStart runs, so a callback that re-enters Goto does not begin the tween twice,
    // and one that tries to edit the sequence is refused by CanEdit.
    d.started = true;
    if (d.kind == Kind::Sequence) {
        d.local = -1.0;
        d.loopIndex = 0;
    } else if (d.access.get) {
        // The start is read here and not in Create, so a delayed tween sets off from the value its
        // target has when the delay ends.
        Value current;
        d.access.get(d.access.context, current);
        ResolveStart(d, current);
    }
    return Fire(slot, kOnStart);
}

bool TweenSystem::Apply(uint32_t slot, int64_t loop, double time) {
    return At(slot).kind == Kind::Sequence ? ApplySequence(slot, loop, time)
                                           : ApplyValue(slot, loop, time);
}

float TweenSystem::EaseAt(uint32_t slot, float t) const {
    const TweenData& d = At(slot);
    if (d.ease == Ease::Custom) {
        const auto& curve = Extras(slot).curve;
        // Without a curve, a custom ease falls back to linear progress.
        return curve ? curve->Evaluate(t) : t;
    }
    return EaseValue(d.ease, t);
}

bool TweenSystem::ApplyValue(uint32_t slot, int64_t loop, double time) {
    TweenData& d = At(slot);
    if (d.valueKind == ValueKind::None) return true;
    float t = d.duration > 0.0f ? static_cast<float>(time / d.duration) : 1.0f;
    // Progress is flipped before easing, so a backward loop retraces the same eased path: at 0.25
    // of its time it shows what the forward loop showed at 0.75.
    if (Reversed(d, loop)) t = 1.0f - t;
    Value value = Interpolate(d, loop, EaseAt(slot, t));
    if (TargetGone(d)) {  // a callback may have destroyed it since the last check
        MarkDead(slot);
        return false;
    }
    if (d.access.set) d.access.set(d.access.context, value);
    return true;
}

bool TweenSystem::ApplySequence(uint32_t slot, int64_t loop, double time) {
    TweenData& d = At(slot);
    const double length = d.duration;
    // With length 2, going from 1.5 in loop 0 to 0.3 in loop 1 moves the children 1.5 to 2, then 2
    // to 0, then on to 0.3. With Yoyo it moves them 1.5 to 2, then back to 1.7.
    if (loop > d.loopIndex) {
        // Finish each loop passed before entering the next; a huge jump replays only
        // the last few, which is all that shows.
        int64_t first = std::max(d.loopIndex, loop - 4);
        for (int64_t k = first; k < loop; ++k) {
            const double end = Reversed(d, k) ? 0.0 : length;
            if (!MoveChildren(slot, d.local, end)) return false;
            d.local = end;
            if (Reversed(d, k + 1)) continue;  // a yoyo turns round where it is
            // Rewinds the children to their starts before the next forward loop. After a backward
            // loop they are there already, so the move is skipped.
            if (end != 0.0 && !MoveChildren(slot, end, 0.0)) return false;
            d.local = -1.0;  // at the start again: time-0 items play once more
        }
    }
    const double target = Reversed(d, loop) ? length - time : time;
    if (!MoveChildren(slot, d.local, target)) return false;
    d.local = target;
    d.loopIndex = loop;
    return true;
}

bool TweenSystem::MoveChildren(uint32_t slot, double from, double to) {
    TweenData& seq = At(slot);
    const std::vector<SequenceItem>& items = Extras(slot).items;  // fixed once started
    const size_t n = items.size();
    for (size_t step = 0; step < n; ++step) {
        const bool forward = to >= from;
        // Moving back visits items from last to first. If two items drive the same value, the
        // earlier one then writes last and its start value is what remains.
        const SequenceItem& item = items[forward ? step : n - 1 - step];
        const double begin = item.start;
        const double end = item.start + item.length;
        if (item.slot == kNoSlot) {
            // Callbacks run only when time moves forwards. The range leaves out from and includes
            // to, so one lying exactly on a frame's position runs once and not again in the next
            // step.
            if (forward && item.callback && from < begin && begin <= to) {
                item.callback();
                if (!Alive(seq)) return false;
            }
            continue;
        }
        const double low = std::min(from, to);
        const double high = std::max(from, to);
        // Items the move did not touch are skipped; one jumped over is still brought to its end.
        // An item from 1 to 2, with a move from 0.5 to 3, is sent to its local time 1.
        if (begin > high || end < low) continue;
        // The result is ignored on purpose of the check below: a child that ended does not stop
        // the sequence, but a child's callback may have killed the sequence itself.
        Goto(item.slot, std::clamp(to - begin, 0.0, item.length));
        if (!Alive(seq)) return false;
    }
    return true;
}

bool TweenSystem::Fire(uint32_t slot, uint8_t bit) {
    TweenData& d = At(slot);
    // The bit mask spares tweens without this callback a visit to the colder extras.
    if (d.callbacks & bit) {
        TweenExtras& x = Extras(slot);
        // The slot is recycled only at the end of a pass, so the function being run
        // stays alive even if its tween is killed from inside it.
        std::function<void()>* f = bit == kOnStart          ? &x.onStart
                                   : bit == kOnUpdate       ? &x.onUpdate
                                   : bit == kOnStepComplete ? &x.onStepComplete
                                   : bit == kOnComplete     ? &x.onComplete
                                                            : &x.onKill;
        if (*f) (*f)();
    }
    // False tells callers that the tween ended during the callback, so they stop at once.
    return Alive(d);
}

// Reached from Update and Complete, which both leave children out. A child therefore stays Active
// at its end, and its sequence can rewind and replay it.
void TweenSystem::Finish(uint32_t slot) {
    TweenData& d = At(slot);
    if (d.autoKill) {
        MarkDead(slot);
    } else {
        d.phase = Phase::Complete;
    }
}

// ---- Control ----------------------------------------------------------------------

void TweenSystem::MarkDead(uint32_t slot) {
    TweenData& d = At(slot);
    if (!Alive(d)) return;
    // The phase changes before OnKill runs, so a Kill from inside that callback returns at once
    // and OnKill is not run twice.
    d.phase = Phase::Dead;
    needsCompact_ = true;
    // Children die with their sequence, and their OnKill callbacks run before its own.
    if (d.kind == Kind::Sequence) {
        for (const SequenceItem& item : Extras(slot).items)
            if (item.slot != kNoSlot) MarkDead(item.slot);
    }
    Fire(slot, kOnKill);
}

void TweenSystem::Kill(uint32_t slot, bool complete) {
    TweenData& d = At(slot);
    if (!Alive(d)) return;
    // A child's position belongs to its sequence, so it is killed where it stands. Complete may
    // itself end the tween, in which case MarkDead below does nothing.
    if (complete && d.parent == kNoSlot) Complete(slot);
    MarkDead(slot);
}

void TweenSystem::Complete(uint32_t slot) {
    TweenData& d = At(slot);
    if (d.phase != Phase::Active || d.parent != kNoSlot) return;
    // Already at the end: an update further up the stack is completing it.
    if (d.started && d.position >= FullDuration(d)) return;
    if (d.loops < 0) {
        // An endless tween completes at the end of the loop it is in.
        int64_t done = d.started ? d.loopsDone : 0;
        // The loop count has to become finite, because Goto cannot be sent to an infinite
        // position. With 2 loops done, the count becomes 3.
        d.loops = static_cast<int32_t>(std::min<int64_t>(done + 1, INT32_MAX));
    }
    if (!Goto(slot, FullDuration(d))) return;
    // OnComplete may have restarted or killed the tween, so it is finished only if it is still at
    // its end.
    if (d.phase == Phase::Active && d.position >= FullDuration(d)) Finish(slot);
}

void TweenSystem::Restart(uint32_t slot, bool includeDelay) {
    TweenData& d = At(slot);
    if (!Alive(d) || d.parent != kNoSlot) return;
    d.phase = Phase::Active;
    d.paused = false;
    const double position = includeDelay ? 0.0 : d.delay;
    // Nothing has been shown yet, so there is nothing to rewind and moving the clock is enough.
    if (!d.started) {
        d.position = position;
        return;
    }
    // The tween stays started: the start values captured the first time are used again and OnStart
    // does not run a second time.
    if (!Goto(slot, position)) return;
    if (d.kind == Kind::Sequence) d.local = -1.0;
}

int TweenSystem::KillTweensOf(const void* target, bool complete) {
    int killed = 0;
    // The count is taken up front, so tweens created by OnComplete or OnKill callbacks are not
    // visited. Indices hold meanwhile, because dead entries stay listed until Compact.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = active_[i];
        TweenData& d = At(slot);
        if (d.parent != kNoSlot || !Alive(d) || d.target != target) continue;
        Kill(slot, complete);
        ++killed;
    }
    return killed;
}

bool TweenSystem::IsTweening(const void* target, bool onlyPlaying) const {
    for (uint32_t slot : active_) {
        const TweenData& d = At(slot);
        // Kept completed tweens do not count as tweening, and children are passed over even if
        // their own target matches.
        if (d.parent != kNoSlot || d.phase != Phase::Active || d.target != target) continue;
        if (!onlyPlaying || !d.paused) return true;
    }
    return false;
}

int TweenSystem::KillById(int64_t id, bool complete) {
    int killed = 0;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = active_[i];
        TweenData& d = At(slot);
        // The id is 0 by default, so passing 0 also matches tweens that were never given one.
        if (d.parent != kNoSlot || !Alive(d) || d.id != id) continue;
        Kill(slot, complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::KillAll(bool complete) {
    int killed = 0;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = active_[i];
        TweenData& d = At(slot);
        // A sequence counts as one; its children are ended through MarkDead and not added to the
        // total.
        if (d.parent != kNoSlot || !Alive(d)) continue;
        Kill(slot, complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (uint32_t slot : active_) {
        const TweenData& d = At(slot);
        // Paused and kept completed tweens are included.
        if (d.parent == kNoSlot && Alive(d)) ++n;
    }
    return n;
}

// ---- Sequence building ------------------------------------------------------------

bool TweenSystem::CanEdit(uint32_t sequence) const {
    const TweenData& s = At(sequence);
    if (s.kind != Kind::Sequence || !Alive(s)) return false;
    // MoveChildren walks the item list by reference while callbacks run, so inserting into it
    // after the start could invalidate that walk.
    if (s.started) {
        Log::Warning("A sequence cannot be changed once it has started playing.");
        return false;
    }
    return true;
}

// The walk begins at slot itself, so a sequence counts as its own ancestor. AddItem uses this to
// refuse a cycle, which would make the recursive calls through children endless.
bool TweenSystem::IsAncestor(uint32_t maybeAncestor, uint32_t slot) const {
    for (uint32_t p = slot; p != kNoSlot; p = At(p).parent)
        if (p == maybeAncestor) return true;
    return false;
}

// The length is the latest end and not the sum, as items may overlap: one from 0 to 2 and one from
// 1 to 4 give 4.
void TweenSystem::RecomputeDuration(uint32_t sequence) {
    double length = 0.0;
    for (const SequenceItem& item : Extras(sequence).items)
        length = std::max(length, item.start + item.length);
    At(sequence).duration = static_cast<float>(length);
}

namespace {

// Keeps items ordered by start time; items at the same time stay in insertion order.
void InsertItem(std::vector<SequenceItem>& items, SequenceItem item) {
    // upper_bound lands after items with an equal start: adding 1 to starts 0, 1, 1, 2 places it
    // just before the 2. MoveChildren depends on this order.
    auto at = std::upper_bound(
        items.begin(), items.end(), item.start,
        [](double start, const SequenceItem& other) { return start < other.start; });
    items.insert(at, std::move(item));
}

void PushBack(std::vector<SequenceItem>& items, double by) {
    for (SequenceItem& item : items)
        item.start += by;
}

}  // namespace

bool TweenSystem::AddItem(uint32_t sequence, uint32_t child, double at, bool prepend) {
    if (!CanEdit(sequence)) return false;
    TweenData& c = At(child);
    if (!Alive(c) || c.parent != kNoSlot || c.started || IsAncestor(child, sequence)) {
        Log::Warning(
            "A tween added to a sequence must not have started, nor belong to a sequence.");
        return false;
    }
    // From here Timers skips the child and its sequence drives it; the next Compact takes it off
    // the active list.
    c.parent = sequence;
    needsCompact_ = true;
    if (c.loops < 0) c.loops = 1;  // an endless child would never let the sequence go on
    SequenceItem item;
    item.slot = child;
    // The child's own delay and loops take up room in the sequence: delay 0.5, duration 1 and 2
    // loops occupy 2.5.
    item.length = c.delay + static_cast<double>(c.duration) * c.loops;
    TweenExtras& x = Extras(sequence);
    if (prepend) {
        // Existing items move back by the child's whole length to make room at time 0.
        PushBack(x.items, item.length);
        item.start = 0.0;
    } else {
        item.start = std::max(0.0, at);
    }
    x.lastStart = item.start;
    InsertItem(x.items, std::move(item));
    RecomputeDuration(sequence);
    return true;
}

void TweenSystem::AddCallbackItem(uint32_t sequence, double at, std::function<void()> call) {
    // lastStart is left as it is, so a later Join still lines up with the last tween added and not
    // with this callback.
    if (!CanEdit(sequence)) return;
    SequenceItem item;
    item.start = std::max(0.0, at);
    item.callback = std::move(call);
    InsertItem(Extras(sequence).items, std::move(item));
    RecomputeDuration(sequence);
}

void TweenSystem::AddInterval(uint32_t sequence, double seconds, bool prepend) {
    // An interval is an item with neither slot nor callback. MoveChildren passes over it and only
    // its length counts: 0.5 appended to a sequence of 2 makes it 2.5.
    if (!CanEdit(sequence) || seconds <= 0.0) return;
    TweenExtras& x = Extras(sequence);
    SequenceItem item;
    item.length = seconds;
    if (prepend) {
        PushBack(x.items, seconds);
        item.start = 0.0;
    } else {
        item.start = At(sequence).duration;
    }
    InsertItem(x.items, std::move(item));
    RecomputeDuration(sequence);
}

}  // namespace engine::tween
