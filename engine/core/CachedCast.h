// CachedCast: dynamic_cast<T*>, remembered per dynamic type.
//
// The runtime's dynamic_cast walks the class graph and compares type names as strings, and
// the engine casts in its hottest paths (a component search on every object of a board, the
// physics system looked up for every collider). For one most-derived type the T part always
// sits at the same offset, so the first answer holds for every later object of that type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

// `object` must be non-null and of a polymorphic type.
template <class T, class From>
T* CachedCast(From* object) {
    static_assert(std::is_polymorphic_v<std::remove_const_t<From>>);
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    // Direct-mapped by the address of the type's description; a clash only costs a real cast.
    static thread_local Entry cache[64];
    const std::type_info* type = &typeid(*object);
    Entry& entry = cache[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    Byte* base = reinterpret_cast<Byte*>(object);
    if (entry.type != type) {
        T* cast = dynamic_cast<T*>(object);
        entry = {type, cast ? reinterpret_cast<Byte*>(cast) - base : 0, cast != nullptr};
        return cast;
    }
    return entry.is ? reinterpret_cast<T*>(base + entry.offset) : nullptr;
}

}  // namespace engine
