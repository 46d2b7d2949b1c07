// FrameSignature: a 64-bit digest of everything a frame hands the renderer, in order.
//
// Two frames with the same digest draw the same picture, so a frame that equals the last one
// drawn can be left out without keeping a copy of the last one. Values are read as their bytes:
// pass only types without padding (floats, vectors, matrices, ids), and mix a struct with
// padding field by field. The mix is fast rather than strong; nothing adversarial feeds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine::render {

class FrameSignature {
public:
    void Reset() { state_ = kSeed; }
    std::uint64_t Value() const { return state_; }

    void AddBytes(const void* data, std::size_t size);
    void Add(std::string_view text) {
        Add(text.size());
        AddBytes(text.data(), text.size());
    }
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>,
                      "mix a pointer by its address, a padded struct field by field");
        AddBytes(&value, sizeof value);
    }
    template <class T>
    void Add(std::span<const T> values) {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(values.size());
        AddBytes(values.data(), values.size_bytes());
    }
    void AddAddress(const void* address) { Add(reinterpret_cast<std::uintptr_t>(address)); }

private:
    static constexpr std::uint64_t kSeed = 0x9e3779b97f4a7c15ull;
    void Word(std::uint64_t word);

    std::uint64_t state_ = kSeed;
};

}  // namespace engine::render
