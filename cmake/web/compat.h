// Included first in every file of the web build: C++20 library pieces that emscripten 3.1.6's
// libc++ (LLVM 14) lacks, from clang 14's builtins.
#pragma once
#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
