// Shortcuts: the functions game code calls to make tweens: on a scene object's runtime, on the
// runtime a timeline, a delayed call or a control call names, or the current runtime's for a
// plain variable.
//
//   MoveLocal(door, p + 0.5f * axis, 0.5f);
//   RotateLocal(model, {0, 360, 0}, 0.1f, RotateMode::FullTurns)
//       .SetEase(Ease::Linear).SetLoops(5, LoopType::Incremental);
//   To(&counter, 500, 0.5f).SetEase(Ease::Linear).OnUpdate(show);
//   DelayedCall(1.0f, complete, UpdateType::Unscaled);
//
// Tweens on a Transform stop by themselves once its object is destroyed, and are found
// by KillTweensOf(transform). Pointer tweens (To(&value, ...)) write a plain variable
// that the caller keeps alive; call SetTarget to make them findable by an owner.
// The image shortcuts work on any type with color()/SetColor(glm::vec4) and
// fillAmount()/SetFillAmount(float); if that type is a scene object, its destruction
// stops them too.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

// ---- Values in memory and through a getter and a setter ---------------------------

namespace detail {

template <class T>
void GetPointer(void* context, Value& out) {
    Store(out, *static_cast<T*>(context));
}
template <class T>
void SetPointer(void* context, const Value& in) {
    *static_cast<T*>(context) = Load<T>(in);
}

template <class T>
struct FunctionAccess final : OwnedAccess {
    std::function<T()> get;
    std::function<void(T)> set;
};
template <class T>
void GetFunction(void* context, Value& out) {
    Store(out, static_cast<FunctionAccess<T>*>(context)->get());
}
template <class T>
void SetFunction(void* context, const Value& in) {
    static_cast<FunctionAccess<T>*>(context)->set(Load<T>(in));
}

template <class Image>
void GetAlpha(void* context, Value& out) {
    out.v.x = static_cast<Image*>(context)->color().a;
}
template <class Image>
void SetAlpha(void* context, const Value& in) {
    auto* image = static_cast<Image*>(context);
    glm::vec4 color = image->color();
    color.a = in.v.x;
    image->SetColor(color);
}
template <class Image>
void GetColour(void* context, Value& out) {
    out.v = static_cast<Image*>(context)->color();
}
template <class Image>
void SetColour(void* context, const Value& in) {
    static_cast<Image*>(context)->SetColor(in.v);
}
template <class Image>
void GetFill(void* context, Value& out) {
    out.v.x = static_cast<Image*>(context)->fillAmount();
}
template <class Image>
void SetFill(void* context, const Value& in) {
    static_cast<Image*>(context)->SetFillAmount(in.v.x);
}

// The system of the runtime a scene object lives in; a plain variable's is the current one.
template <class Target>
TweenSystem& SystemFor(Target* target) {
    if constexpr (std::is_base_of_v<Component, Target>) {
        if (target) return TweenSystem::Of(target->gameObject()->runtime());
    }
    return TweenSystem::Current();
}

template <class Target>
TweenSpec SpecOn(Target* target, ValueKind kind, float duration) {
    TweenSpec request;
    request.kind = kind;
    request.duration = duration;
    request.target = target;
    if constexpr (std::is_base_of_v<Object, Target>) request.owner = target;
    return request;
}

}  // namespace detail

// T: float, int, glm::vec2, glm::vec3, glm::vec4 (colours) or glm::quat.
// Whole numbers are rounded to the nearest, halves away from zero.
template <class T>
Tween To(T* variable, T end, float duration) {
    TweenSpec request = detail::SpecOn(variable, KindOf<T>(), duration);
    request.access = {variable, &detail::GetPointer<T>, &detail::SetPointer<T>};
    Store(request.end, end);
    return detail::SystemFor(variable).Create(std::move(request));
}

template <class T>
Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto access = std::make_unique<detail::FunctionAccess<T>>();
    access->get = std::move(getter);
    access->set = std::move(setter);
    TweenSpec request;
    request.kind = KindOf<T>();
    request.duration = duration;
    request.access = {access.get(), &detail::GetFunction<T>, &detail::SetFunction<T>};
    request.owned = std::move(access);
    Store(request.end, end);
    return TweenSystem::Current().Create(std::move(request));
}

// ---- Transforms -------------------------------------------------------------------

Tween MoveLocal(Transform* transform, glm::vec3 end, float duration);
Tween Move(Transform* transform, glm::vec3 end, float duration);  // world position
// End orientation as Euler angles in degrees (the engine's convention).
Tween RotateLocal(Transform* transform, glm::vec3 endEuler, float duration,
                  RotateMode mode = RotateMode::Shortest);
Tween Rotate(Transform* transform, glm::vec3 endEuler, float duration,
             RotateMode mode = RotateMode::Shortest);  // world rotation
Tween ScaleLocal(Transform* transform, glm::vec3 end, float duration);
// Shakes the local scale about its value at the start by up to `punch` and ends exactly
// on it. `vibrato` is swings per second (at least one swing); `elasticity` 0..1 scales
// the swings past the start in the opposite direction. Linear in time unless eased.
Tween PunchScale(Transform* transform, glm::vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);

// ---- Images -----------------------------------------------------------------------

template <class Image>
Tween Fade(Image* image, float alpha, float duration) {
    TweenSpec request = detail::SpecOn(image, ValueKind::Float, duration);
    request.access = {image, &detail::GetAlpha<Image>, &detail::SetAlpha<Image>};
    Store(request.end, alpha);
    return detail::SystemFor(image).Create(std::move(request));
}

template <class Image>
Tween Colour(Image* image, glm::vec4 color, float duration) {
    TweenSpec request = detail::SpecOn(image, ValueKind::Vec4, duration);
    request.access = {image, &detail::GetColour<Image>, &detail::SetColour<Image>};
    Store(request.end, color);
    return detail::SystemFor(image).Create(std::move(request));
}

template <class Image>
Tween FillAmount(Image* image, float amount, float duration) {
    TweenSpec request = detail::SpecOn(image, ValueKind::Float, duration);
    request.access = {image, &detail::GetFill<Image>, &detail::SetFill<Image>};
    Store(request.end, amount);
    return detail::SystemFor(image).Create(std::move(request));
}

// ---- Timelines, delayed calls and control -----------------------------------------

// Each acts on `runtime`'s tweens; a component passes its own. The forms without a runtime act
// on the current runtime's, for the program's composition root and tests.
Sequence NewSequence(Runtime& runtime);
Tween DelayedCall(Runtime& runtime, float delay, std::function<void()> call,
                  UpdateType type = UpdateType::Scaled);
int KillTweensOf(Runtime& runtime, const void* target, bool complete = false);
bool IsTweening(Runtime& runtime, const void* target, bool onlyPlaying = false);
int KillById(Runtime& runtime, int64_t id, bool complete = false);

Sequence NewSequence();
Tween DelayedCall(float delay, std::function<void()> call, UpdateType type = UpdateType::Scaled);
int KillTweensOf(const void* target, bool complete = false);
bool IsTweening(const void* target, bool onlyPlaying = false);
int KillById(int64_t id, bool complete = false);

}  // namespace engine::tween
