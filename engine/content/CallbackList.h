// CallbackList<Args...>: a listener list whose entries can come from content files.
//
// A persistent entry names a target (a component, or a game object) and a method by name,
// with at most one constant argument. Invoke calls the persistent entries through the
// MethodRegistry first — a method taking one argument gets the invocation's own argument
// unless the entry sets a constant — and then the runtime listeners added from code.
// A file writes the entries as
//   [{"target": {"ref": "door", "component": "Door"}, "method": "Unlock"},
//    {"target": {"ref": "panel"}, "method": "SetActive", "argument": true}]
// A game object target offers only SetActive(bool). Copying an object copies its persistent
// entries (retargeted into the copy) but not its runtime listeners.
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/Event.h"
#include "engine/content/Codec.h"
#include "engine/content/RefRemap.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Ref.h"

namespace engine::content {

struct PersistentCall {
    Ref<Object> target;
    std::string method;
    bool hasConstant = false;
    MethodArg constant;          // bool, int, float or string
    Ref<Object> objectArgument;  // the constant when it is an object
    // The method last found for the target's type, so that a call need not look its name up
    // again; checked against both before use. Not copied between threads.
    mutable const MethodInfo* resolved = nullptr;
    mutable const std::type_info* resolvedFor = nullptr;
};

// Calls one entry; `dynamic` is the invocation's own argument (or none).
void InvokePersistent(const PersistentCall& call, const MethodArg& dynamic);
bool ReadPersistentCalls(std::vector<PersistentCall>& out, MethodArgKind dynamicKind, const Json& j,
                         ReadContext& ctx, const std::string& ptr);
Json WritePersistentCalls(const std::vector<PersistentCall>& calls, WriteContext& ctx);

template <class A>
constexpr MethodArgKind DynamicKindOf() {
    using P = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<P, bool>)
        return MethodArgKind::Bool;
    else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>)
        return MethodArgKind::Int;
    else if constexpr (std::is_floating_point_v<P>)
        return MethodArgKind::Float;
    else if constexpr (std::is_convertible_v<P, std::string>)
        return MethodArgKind::String;
    else if constexpr (std::is_pointer_v<P> && std::is_base_of_v<Object, std::remove_pointer_t<P>>)
        return MethodArgKind::Object;
    else
        return MethodArgKind::None;
}

template <class A>
MethodArg ToMethodArg(const A& value) {
    constexpr MethodArgKind kind = DynamicKindOf<A>();
    if constexpr (kind == MethodArgKind::Bool)
        return value;
    else if constexpr (kind == MethodArgKind::Int)
        return static_cast<int>(value);
    else if constexpr (kind == MethodArgKind::Float)
        return static_cast<float>(value);
    else if constexpr (kind == MethodArgKind::String)
        return std::string(value);
    else if constexpr (kind == MethodArgKind::Object)
        return static_cast<Object*>(
            const_cast<std::remove_const_t<std::remove_pointer_t<A>>*>(value));
    else
        return std::monostate{};
}

template <class... Args>
class CallbackList {
public:
    using Listener = typename Event<Args...>::Listener;

    CallbackList() = default;
    // A copy holds the same persistent entries; runtime listeners stay with the list they
    // were added to, for they are bound to its owner (a copied component must not call its
    // original's code).
    CallbackList(const CallbackList& other) : persistent_(other.persistent_) {}
    CallbackList& operator=(const CallbackList& other) {
        persistent_ = other.persistent_;
        return *this;
    }
    CallbackList(CallbackList&&) = default;
    CallbackList& operator=(CallbackList&&) = default;

    // Only the first argument reaches persistent entries that take one.
    static constexpr MethodArgKind kDynamicKind = [] {
        if constexpr (sizeof...(Args) == 0)
            return MethodArgKind::None;
        else
            return DynamicKindOf<std::tuple_element_t<0, std::tuple<Args...>>>();
    }();

    void AddListener(Listener listener) { runtime_.AddListener(std::move(listener)); }
    template <class T>
    void AddListener(T* target, void (T::*method)(Args...)) {
        runtime_.AddListener(target, method);
    }
    void RemoveListener(const Listener& listener) { runtime_.RemoveListener(listener); }
    template <class T>
    void RemoveListener(T* target, void (T::*method)(Args...)) {
        runtime_.RemoveListener(target, method);
    }
    void RemoveAllListeners() { runtime_.RemoveAllListeners(); }  // persistent entries stay

    void Invoke(Args... args) const {
        if (!persistent_.empty()) {
            MethodArg dynamic = FirstArg(args...);
            std::vector<PersistentCall> snapshot = persistent_;  // entries may change meanwhile
            for (const PersistentCall& call : snapshot)
                InvokePersistent(call, dynamic);
        }
        runtime_.Invoke(args...);
    }

    std::vector<PersistentCall>& persistentCalls() { return persistent_; }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    size_t runtimeListenerCount() const { return runtime_.ListenerCount(); }

private:
    static MethodArg FirstArg() { return std::monostate{}; }
    template <class A, class... Rest>
    static MethodArg FirstArg(const A& first, const Rest&...) {
        return ToMethodArg(first);
    }

    std::vector<PersistentCall> persistent_;
    Event<Args...> runtime_;
};

template <class... Args>
struct Codec<CallbackList<Args...>> {
    static bool Read(CallbackList<Args...>& out, const Json& j, ReadContext& ctx,
                     const std::string& ptr) {
        return ReadPersistentCalls(out.persistentCalls(), CallbackList<Args...>::kDynamicKind, j,
                                   ctx, ptr);
    }
    static Json Write(const CallbackList<Args...>& v, WriteContext& ctx) {
        return WritePersistentCalls(v.persistentCalls(), ctx);
    }
};

template <>
struct RefRemap<PersistentCall> {
    static constexpr bool kSupported = true;
    static bool Apply(PersistentCall& call, const RefMap& map) {
        return RefRemap<Ref<Object>>::Apply(call.target, map) &&
               RefRemap<Ref<Object>>::Apply(call.objectArgument, map);
    }
};

template <class... Args>
struct RefRemap<CallbackList<Args...>> {
    static constexpr bool kSupported = true;
    static bool Apply(CallbackList<Args...>& list, const RefMap& map) {
        return RefRemap<std::vector<PersistentCall>>::Apply(list.persistentCalls(), map);
    }
};

}  // namespace engine::content
