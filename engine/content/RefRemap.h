// RefRemap<T>: points every reference held in a value of type T at the object it stands for
// in another copy of the same objects.
//
// A template's copies hold equal values that differ only in which objects they name, so a
// copy can take such a value from the first one and move its references across, instead of
// reading it from text again. Supported: Ref<T>, std::vector of a supported type, and
// CallbackList (CallbackList.h); anything else is read from text as before.
#pragma once

#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/Ref.h"

namespace engine::content {

// Where a reference of the first copy leads in this one.
class RefMap {
public:
    virtual ~RefMap() = default;
    // The object that `anchor` (an object of the first copy) stands for here; false when it
    // is none this map knows.
    virtual bool Map(const ObjectAnchor* anchor, Object*& out) const = 0;
};

template <class T>
struct RefRemap {
    static constexpr bool kSupported = false;
};

template <class T>
struct RefRemap<Ref<T>> {
    static constexpr bool kSupported = true;
    static bool Apply(Ref<T>& ref, const RefMap& map) {
        if (!ref.anchor()) return true;
        Object* target = nullptr;
        if (!map.Map(ref.anchor(), target)) return false;
        T* typed = CachedCast<T>(target);  // a mapped target is never null
        ref = Ref<T>(typed);
        return typed != nullptr;
    }
};

template <class E>
struct RefRemap<std::vector<E>> {
    static constexpr bool kSupported = RefRemap<E>::kSupported;
    static bool Apply(std::vector<E>& items, const RefMap& map) {
        for (E& item : items)
            if (!RefRemap<E>::Apply(item, map)) return false;
        return true;
    }
};

}  // namespace engine::content
