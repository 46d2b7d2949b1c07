/*
 * Turns a handle's system id, slot and generation back into a pooled record, then reads it,
 * changes it or forwards the call to the system. When the record is gone, Data() gives null, so
 * settings and controls do nothing and queries return a neutral value. Plain settings write
 * straight to the record, while Kill, Complete and Restart go through TweenSystem because they can
 * move values and run callbacks.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace engine::tween {

TweenSystem* Tween::System() const {
    return TweenSystem::FromId(system_);
}

TweenData* Tween::Data() const {
    TweenSystem* system = System();
    // The system is looked up first because it may have been destroyed; only then can the slot be
    // checked against the generation.
    return system ? system->Resolve(slot_, generation_) : nullptr;
}

namespace {

// A killed record still resolves until its slot is recycled, so a non-null pointer alone does not
// mean the tween is alive.
bool Alive(const TweenData* d) {
    return d && (d->phase == Phase::Active || d->phase == Phase::Complete);
}

}  // namespace

Tween& Tween::SetDelay(float seconds) {
    if (TweenData* d = Data()) d->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Loops are locked once the tween is in a sequence, because AddItem has already measured the
    // item's length from them.
    if (TweenData* d = Data(); d && d->parent == kNoSlot) {
        // Negative counts become -1 and 0 becomes 1, so -5 means endless and the stored count is
        // never 0.
        d->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        d->loopType = type;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenData* d = Data(); d && d->kind == Kind::Tweener) {
        // Custom needs a curve, which this overload does not receive, so it falls back to the
        // default ease just as Unset does.
        Ease resolved =
            ease == Ease::Unset || ease == Ease::Custom ? System()->DefaultEase() : ease;
        d->ease = resolved;
    }
    return *this;
}

Tween& Tween::SetEase(const Curve& curve) {
    if (TweenData* d = Data(); d && d->kind == Kind::Tweener) {
        // The tween keeps its own copy of the curve, so the caller's may go away. EaseAt reads it
        // from the extras once the ease is Custom.
        System()->Extras(slot_).curve = std::make_unique<Curve>(curve);
        d->ease = Ease::Custom;
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type) {
    if (TweenData* d = Data()) d->updateType = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // ResolveStart uses the flag once, when the tween begins, so a later change would have no
    // effect.
    if (TweenData* d = Data(); d && !d->started) d->relative = relative;
    return *this;
}

Tween& Tween::SetId(int64_t id) {
    if (TweenData* d = Data()) d->id = id;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenData* d = Data()) d->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (TweenData* d = Data()) d->target = target;
    return *this;
}

Tween& Tween::SetCallback(uint8_t bit, std::function<void()> callback) {
    TweenData* d = Data();
    if (!Alive(d)) return *this;
    TweenExtras& x = System()->Extras(slot_);
    std::function<void()>& f = bit == kOnStart          ? x.onStart
                               : bit == kOnUpdate       ? x.onUpdate
                               : bit == kOnStepComplete ? x.onStepComplete
                               : bit == kOnComplete     ? x.onComplete
                                                        : x.onKill;
    f = std::move(callback);
    // The bit mirrors whether a function is set, which lets Fire skip the extras when there is
    // nothing to call. Passing an empty function clears it.
    if (f) {
        d->callbacks |= bit;
    } else {
        d->callbacks &= static_cast<uint8_t>(~bit);
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    return SetCallback(kOnStart, std::move(callback));
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    return SetCallback(kOnUpdate, std::move(callback));
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    return SetCallback(kOnStepComplete, std::move(callback));
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    return SetCallback(kOnComplete, std::move(callback));
}
Tween& Tween::OnKill(std::function<void()> callback) {
    return SetCallback(kOnKill, std::move(callback));
}

void Tween::Kill(bool complete) {
    if (Data()) System()->Kill(slot_, complete);
}

void Tween::Complete() {
    if (Data()) System()->Complete(slot_);
}

void Tween::Restart(bool includeDelay) {
    if (Data()) System()->Restart(slot_, includeDelay);
}

void Tween::Pause() {
    // Timers skips a paused top-level tween, so its position stays put and Play carries on from
    // there.
    if (TweenData* d = Data()) d->paused = true;
}

void Tween::Play() {
    if (TweenData* d = Data()) d->paused = false;
}

bool Tween::IsActive() const {
    return Alive(Data());
}

bool Tween::IsPlaying() const {
    const TweenData* d = Data();
    return d && d->phase == Phase::Active && !d->paused;
}

bool Tween::IsComplete() const {
    const TweenData* d = Data();
    return d && d->phase == Phase::Complete;
}

bool Tween::HasStarted() const {
    const TweenData* d = Data();
    return d && d->started;
}

float Tween::Delay() const {
    const TweenData* d = Data();
    return d ? d->delay : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    const TweenData* d = Data();
    if (!d) return 0.0f;
    if (!includeLoops) return d->duration;
    // The delay is left out: 0.5 s with 3 loops gives 1.5.
    return d->loops < 0 ? -1.0f : d->duration * static_cast<float>(d->loops);
}

float Tween::Elapsed() const {
    const TweenData* d = Data();
    if (!d || d->position <= d->delay) return 0.0f;
    // position includes the delay: at 1.25 with a delay of 1, the tween has played for 0.25 s.
    return static_cast<float>(d->position - d->delay);
}

int Tween::CompletedLoops() const {
    const TweenData* d = Data();
    return d ? static_cast<int>(d->loopsDone) : 0;
}

Ease Tween::GetEase() const {
    const TweenData* d = Data();
    return d ? d->ease : Ease::Unset;
}

int64_t Tween::Id() const {
    const TweenData* d = Data();
    return d ? d->id : 0;
}

}  // namespace engine::tween
