// PersistentSingleton<T>: like Singleton<T>, and the instance I() finds or creates is
// kept across scene loads.
#pragma once

#include "core/Singleton.h"

namespace Vellmark::Core {

template <class T>
class PersistentSingleton : public engine::Behaviour {
public:
    static T& I() {
        std::lock_guard lock(m_Lock);
        [[maybe_unused]] static const bool registered =
            (engine::Runtime::AddStartupHook(&Init), true);
        if (T* cached = m_Instance.Get()) return *cached;
        T* found = detail::FindOrCreate<T>(true);
        m_Instance = engine::Ref<T>(found);
        return *found;
    }

    static void SetInstance(T* instance) { m_Instance = engine::Ref<T>(instance); }

private:
    static void Init() { m_Instance.Reset(); }

    static inline std::recursive_mutex m_Lock;
    static inline engine::Ref<T> m_Instance;
};

}  // namespace Vellmark::Core
