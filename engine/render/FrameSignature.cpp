#include "engine/render/FrameSignature.h"

#include <cstring>

namespace engine::render {
namespace {

constexpr std::uint64_t kMultiply = 0xff51afd7ed558ccdull;
constexpr std::uint64_t kMultiplyAfter = 0xc4ceb9fe1a85ec53ull;

std::uint64_t RotateLeft(std::uint64_t x, int by) {
    return (x << by) | (x >> (64 - by));
}

}  // namespace

// One multiply-rotate-multiply round per word: every bit of a word reaches the whole state,
// and the order of words matters.
void FrameSignature::Word(std::uint64_t word) {
    state_ = RotateLeft(state_ ^ (word * kMultiply), 31) * kMultiplyAfter;
}

void FrameSignature::AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        Word(word);
    }
    if (i == size) return;
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    Word(tail ^ (static_cast<std::uint64_t>(size - i) << 56));
}

}  // namespace engine::render
