// Counts the heap allocations and bytes of the whole benchmark program: linking this
// replaces the global operator new.
#pragma once

#include <cstddef>

namespace benchutil {

size_t AllocationCount();
size_t AllocatedBytes();

}  // namespace benchutil
