// OverriddenCalls<T>(): which per-frame and contact calls a behaviour class overrides, found
// at compile time, so that a frame walks only the behaviours that do something.
//
// `&T::Update` names Behaviour's own Update exactly when neither T nor a base between it and
// Behaviour declares one. An override that cannot be named from here (a private one) counts
// as overridden: a needless call is harmless, a missing one is not.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/BehaviourCall.h"

namespace engine {

#define ENGINE_OVERRIDES_(T, Call, Signature) \
    (!requires { requires std::is_same_v<decltype(&T::Call), Signature>; })

template <class T>
constexpr uint32_t OverriddenCalls() {
    static_assert(std::is_base_of_v<Behaviour, T>);
    using Plain = void (Behaviour::*)();
    using Trigger = void (Behaviour::*)(Collider&);
    using Solid = void (Behaviour::*)(const Collision&);
    using Solid2D = void (Behaviour::*)(const Collision2D&);
    struct Entry {
        bool overridden;
        BehaviourCall call;
    };
    const Entry entries[] = {
        {ENGINE_OVERRIDES_(T, Update, Plain), kCallUpdate},
        {ENGINE_OVERRIDES_(T, LateUpdate, Plain), kCallLateUpdate},
        {ENGINE_OVERRIDES_(T, FixedUpdate, Plain), kCallFixedUpdate},
        {ENGINE_OVERRIDES_(T, OnTriggerEnter, Trigger), kCallTriggerEnter},
        {ENGINE_OVERRIDES_(T, OnTriggerStay, Trigger), kCallTriggerStay},
        {ENGINE_OVERRIDES_(T, OnTriggerExit, Trigger), kCallTriggerExit},
        {ENGINE_OVERRIDES_(T, OnCollisionEnter, Solid), kCallCollisionEnter},
        {ENGINE_OVERRIDES_(T, OnCollisionStay, Solid), kCallCollisionStay},
        {ENGINE_OVERRIDES_(T, OnCollisionExit, Solid), kCallCollisionExit},
        {ENGINE_OVERRIDES_(T, OnCollisionEnter2D, Solid2D), kCallCollisionEnter2D},
        {ENGINE_OVERRIDES_(T, OnCollisionStay2D, Solid2D), kCallCollisionStay2D},
        {ENGINE_OVERRIDES_(T, OnCollisionExit2D, Solid2D), kCallCollisionExit2D},
    };
    uint32_t calls = 0;
    for (const Entry& e : entries)
        if (e.overridden) calls |= e.call;
    return calls;
}

#undef ENGINE_OVERRIDES_

}  // namespace engine
