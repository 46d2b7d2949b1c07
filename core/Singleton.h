// Singleton<T>: a scene behaviour reached from anywhere through T::I().
//
// I() returns the cached instance; when none is cached (or it was destroyed) it looks
// for an active T among the loaded scenes, and failing that creates a new object
// named "<Namespace.Type> (Singleton)" carrying a T. It never removes duplicates:
// a second instance lives on, and I() keeps returning the first it cached until that
// one is destroyed. The cache is cleared at the start of every runtime. The lock is
// re-entrant because a singleton's Awake may reach other singletons, or itself.
//
// I() looks for and creates the instance in the current runtime (Runtime::Current()): the
// accessor names no object to start from. It is the one use of the current runtime outside
// the program's composition root and tests.
#pragma once

#include <mutex>
#include <type_traits>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Vellmark::Core {

namespace detail {

// Finds or creates the instance; `keep` also marks it to survive scene loads.
template <class T>
T* FindOrCreate(bool keep) {
    engine::Runtime& runtime = engine::Runtime::Current();
    T* found = runtime.scenes().FindObjectOfType<T>();
    if (!found) {
        if constexpr (std::is_abstract_v<T>) {
            throw engine::MissingReferenceError("no active instance of the abstract class " +
                                                engine::DottedTypeName<T>() + " in the scene");
        } else {
            engine::GameObject* object = engine::GameObject::Create(runtime);
            found = object->AddComponent<T>();
            object->SetName(engine::DottedTypeName<T>() + " (Singleton)");
        }
    }
    if (keep) engine::DontDestroyOnLoad(found->gameObject());
    return found;
}

// The accessor shared by both bases; `Keep` marks what it finds or creates to survive loads.
template <class T, bool Keep>
class SingletonBase : public engine::Behaviour {
public:
    static T& I() {
        std::lock_guard lock(lock_);
        [[maybe_unused]] static const bool registered =
            (engine::Runtime::AddStartupHook(&Init), true);
        if (T* cached = instance_.Get()) return *cached;
        T* found = FindOrCreate<T>(Keep);
        instance_ = engine::Ref<T>(found);
        return *found;
    }

    // The instance I() holds, or null; never searches or creates one (for a question asked
    // every frame where there may be no instance, and must not be one made for it).
    static T* Cached() {
        std::lock_guard lock(lock_);
        return instance_.Get();
    }

    static void SetInstance(T* instance) { instance_ = engine::Ref<T>(instance); }

    // For an instance whose object survives scene loads, when its scene is loaded again and
    // brings a second one: the one from the earlier load goes (out of every search at once,
    // destroyed at the end of the frame) and `self` is the instance from now on.
    static void ReplaceEarlierInstance(T* self) {
        T& current = I();
        if (&current == self) return;
        current.gameObject()->SetActive(false);
        engine::Destroy(current.gameObject());
        SetInstance(self);
    }

private:
    static void Init() { instance_.Reset(); }

    static inline std::recursive_mutex lock_;
    static inline engine::Ref<T> instance_;
};

}  // namespace detail

template <class T>
class Singleton : public detail::SingletonBase<T, false> {};

}  // namespace Vellmark::Core
