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
    // Two-way sets picked by a multiplicative hash of the type's address: a board's objects
    // alternate between a few component types, and two of them sharing a slot of a
    // direct-mapped table would miss on every object.
    static thread_local Entry cache[64];
    const std::type_info* type = &typeid(*object);
    auto hash =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    std::size_t slot = static_cast<std::size_t>(hash >> 58) & ~std::size_t{1};
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    Byte* base = reinterpret_cast<Byte*>(object);
    Entry* entry = &cache[slot];
    if (entry->type != type) {
        if (cache[slot + 1].type == type) {
            entry = &cache[slot + 1];
        } else {
            T* cast = dynamic_cast<T*>(object);
            cache[slot + 1] = cache[slot];  // the older entry of the set makes way
            *entry = {type, cast ? reinterpret_cast<Byte*>(cast) - base : 0, cast != nullptr};
            return cast;
        }
    }
    return entry->is ? reinterpret_cast<T*>(base + entry->offset) : nullptr;
}

}  // namespace engine
