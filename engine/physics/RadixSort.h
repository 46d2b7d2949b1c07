// RadixSort: a stable sort of items by an unsigned integer key, in passes of one byte.
//
// For large batches of small keys (a new board's thousands of contact pairs) it runs in
// linear time and without the mispredicted branches of a comparison sort.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::physics {

// Sorts `items` by key(item), which must be below 2^bits (bits at most 64); equal keys keep
// their order. `scratch` is working room, kept by the caller to be reused.
template <class T, class Key>
void RadixSort(std::vector<T>& items, std::vector<T>& scratch, int bits, Key key) {
    scratch.resize(items.size());
    for (int shift = 0; shift < bits; shift += 8) {
        size_t start[257] = {};
        for (const T& item : items)
            ++start[((key(item) >> shift) & 0xFF) + 1];
        for (int digit = 0; digit < 256; ++digit)
            start[digit + 1] += start[digit];
        for (const T& item : items)
            scratch[start[(key(item) >> shift) & 0xFF]++] = item;
        items.swap(scratch);
    }
}

}  // namespace engine::physics
