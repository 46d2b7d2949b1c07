/*
 * Turns requests to move, turn or scale a Transform into TweenSpecs and hands them to the tween
 * system of the runtime the object lives in. Each spec carries a context pointer with a getter and
 * a setter, so the system can read and write the value without knowing Transform. The functions at
 * the end forward to the system of a named runtime, and their forms without one use the current
 * runtime.
 */
#include "engine/tween/Shortcuts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"

namespace engine::tween {
namespace {

// The context must be the very Transform* stored in the Access, since void* keeps no type to
// check.
Transform* Tf(void* context) {
    return static_cast<Transform*>(context);
}

void GetLocalPosition(void* c, Value& out) {
    Store(out, Tf(c)->localPosition());
}
void SetLocalPosition(void* c, const Value& in) {
    Tf(c)->SetLocalPosition(Load<glm::vec3>(in));
}
void GetPosition(void* c, Value& out) {
    Store(out, Tf(c)->position());
}
void SetPosition(void* c, const Value& in) {
    Tf(c)->SetPosition(Load<glm::vec3>(in));
}
void GetLocalRotation(void* c, Value& out) {
    Store(out, Tf(c)->localRotation());
}
void SetLocalRotation(void* c, const Value& in) {
    Tf(c)->SetLocalRotation(Load<glm::quat>(in));
}
void GetRotation(void* c, Value& out) {
    Store(out, Tf(c)->rotation());
}
void SetRotation(void* c, const Value& in) {
    Tf(c)->SetRotation(Load<glm::quat>(in));
}
void GetLocalScale(void* c, Value& out) {
    Store(out, Tf(c)->localScale());
}
void SetLocalScale(void* c, const Value& in) {
    Tf(c)->SetLocalScale(Load<glm::vec3>(in));
}

// SpecOn records the transform as the target that KillTweensOf looks for. SystemFor then picks the
// system; a null transform gets the current runtime's.
Tween OnTransform(Transform* transform, ValueKind kind, float duration, Access access,
                  const Value& end) {
    TweenSpec request = detail::SpecOn(transform, kind, duration);
    request.access = access;
    request.end = end;
    return detail::SystemFor(transform).Create(std::move(request));
}

Value Vec3Value(glm::vec3 v) {
    Value value;
    Store(value, v);
    return value;
}

// FullTurns keeps the end as Euler degrees because a quaternion cannot hold whole turns: {0, 360,
// 0} would become the same orientation as {0, 0, 0}, and a model starting there would not turn.
// The getter and setter work in quaternions in both modes.
Tween RotateWith(Transform* transform, glm::vec3 endEuler, float duration, RotateMode mode,
                 Access access) {
    if (mode == RotateMode::FullTurns) {
        return OnTransform(transform, ValueKind::Euler, duration, access, Vec3Value(endEuler));
    }
    Value end;
    Store(end, EulerToQuat(endEuler));
    return OnTransform(transform, ValueKind::Quat, duration, access, end);
}

}  // namespace

Tween MoveLocal(Transform* transform, glm::vec3 end, float duration) {
    return OnTransform(transform, ValueKind::Vec3, duration,
                       {transform, &GetLocalPosition, &SetLocalPosition}, Vec3Value(end));
}

Tween Move(Transform* transform, glm::vec3 end, float duration) {
    return OnTransform(transform, ValueKind::Vec3, duration,
                       {transform, &GetPosition, &SetPosition}, Vec3Value(end));
}

Tween RotateLocal(Transform* transform, glm::vec3 endEuler, float duration, RotateMode mode) {
    return RotateWith(transform, endEuler, duration, mode,
                      {transform, &GetLocalRotation, &SetLocalRotation});
}

Tween Rotate(Transform* transform, glm::vec3 endEuler, float duration, RotateMode mode) {
    return RotateWith(transform, endEuler, duration, mode, {transform, &GetRotation, &SetRotation});
}

Tween ScaleLocal(Transform* transform, glm::vec3 end, float duration) {
    return OnTransform(transform, ValueKind::Vec3, duration,
                       {transform, &GetLocalScale, &SetLocalScale}, Vec3Value(end));
}

Tween PunchScale(Transform* transform, glm::vec3 punch, float duration, int vibrato,
                 float elasticity) {
    TweenSpec request = detail::SpecOn(transform, ValueKind::Punch, duration);
    request.access = {transform, &GetLocalScale, &SetLocalScale};
    // Here the end holds the size of the punch, not a scale to arrive at.
    request.end = Vec3Value(punch);
    // Set outright so that the system's default ease, which may be curved, does not apply to the
    // swings.
    request.ease = Ease::Linear;
    // Swings over the whole tween: vibrato 10 for 0.25 s gives 2.5, rounded to 3; for 0.02 s it
    // gives 0.2, rounded to 0 and raised to 1.
    request.param0 = std::max(1.0f, std::round(static_cast<float>(vibrato) * duration));
    request.param1 = std::clamp(elasticity, 0.0f, 1.0f);
    return detail::SystemFor(transform).Create(std::move(request));
}

Sequence NewSequence(Runtime& runtime) {
    return TweenSystem::Of(runtime).CreateSequence();
}

Tween DelayedCall(Runtime& runtime, float delay, std::function<void()> call, UpdateType type) {
    return TweenSystem::Of(runtime).CreateDelayedCall(delay, std::move(call), type);
}

int KillTweensOf(Runtime& runtime, const void* target, bool complete) {
    return TweenSystem::Of(runtime).KillTweensOf(target, complete);
}

bool IsTweening(Runtime& runtime, const void* target, bool onlyPlaying) {
    return TweenSystem::Of(runtime).IsTweening(target, onlyPlaying);
}

int KillById(Runtime& runtime, int64_t id, bool complete) {
    return TweenSystem::Of(runtime).KillById(id, complete);
}

// The current runtime is looked up when the call is made, so the sequence belongs to that
// runtime's system even if another becomes current later.
Sequence NewSequence() {
    return NewSequence(Runtime::Current());
}

Tween DelayedCall(float delay, std::function<void()> call, UpdateType type) {
    return DelayedCall(Runtime::Current(), delay, std::move(call), type);
}

int KillTweensOf(const void* target, bool complete) {
    return KillTweensOf(Runtime::Current(), target, complete);
}

bool IsTweening(const void* target, bool onlyPlaying) {
    return IsTweening(Runtime::Current(), target, onlyPlaying);
}

int KillById(int64_t id, bool complete) {
    return KillById(Runtime::Current(), id, complete);
}

}  // namespace engine::tween
